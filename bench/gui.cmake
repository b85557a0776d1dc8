orvana_add_bench(bench_gui SOURCES bench_gui.cpp LIBS orvana_app Qt6::Test)
orvana_add_bench(bench_file_handling SOURCES bench_file_handling.cpp LIBS orvana_app)
