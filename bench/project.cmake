# Benchmarks of the project layer.
orvana_add_bench(bench_project SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/bench_project.cpp LIBS orvana_project)
