# Formula language: compile and evaluation cost.
orvana_add_bench(bench_formula SOURCES bench_formula.cpp LIBS orvana_formula)
