orvana_add_bench(bench_gui SOURCES bench_gui.cpp QtBenchMain.cpp LIBS orvana_app Qt6::Test)
orvana_add_bench(bench_edit SOURCES bench_edit.cpp QtBenchMain.cpp LIBS orvana_app Qt6::Test)
# Undo history on 1000 instruments: recording a step, undo and redo of a 100-instrument delete.
orvana_add_bench(bench_undo SOURCES bench_undo.cpp QtBenchMain.cpp LIBS orvana_app)
# The GUI thread's longest stall while a device floods the terminal port.
orvana_add_bench(bench_flood SOURCES bench_flood.cpp QtBenchMain.cpp ../tests/ports/PseudoTerminal.cpp LIBS orvana_app)
target_include_directories(bench_flood PRIVATE ${PROJECT_SOURCE_DIR}/tests/ports)
orvana_add_bench(bench_property_editor SOURCES bench_property_editor.cpp QtBenchMain.cpp LIBS orvana_app)
orvana_add_bench(bench_file_handling SOURCES bench_file_handling.cpp QtBenchMain.cpp LIBS orvana_app)
orvana_add_bench(bench_limits SOURCES bench_limits.cpp QtBenchMain.cpp LIBS orvana_app)
