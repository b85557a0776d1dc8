# The long run of the demo panel (ten minutes; not run by tools/bench.sh):
# memory, descriptors and threads over time, and what was lost on the way.
orvana_add_bench(soak_panel SOURCES soak_panel.cpp QtBenchMain.cpp LIBS orvana_app orvana_sim)
target_compile_definitions(soak_panel PRIVATE ORVANA_EXAMPLES_DIR="${PROJECT_SOURCE_DIR}/examples")
