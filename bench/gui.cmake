orvana_add_bench(bench_gui SOURCES bench_gui.cpp LIBS orvana_app Qt6::Test)
