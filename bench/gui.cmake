orvana_add_bench(bench_gui SOURCES bench_gui.cpp LIBS orvana_app Qt6::Test)
orvana_add_bench(bench_property_editor SOURCES bench_property_editor.cpp LIBS orvana_app)
