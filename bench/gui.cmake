orvana_add_bench(bench_gui SOURCES bench_gui.cpp LIBS orvana_app Qt6::Test)
orvana_add_bench(bench_edit SOURCES bench_edit.cpp LIBS orvana_app Qt6::Test)
