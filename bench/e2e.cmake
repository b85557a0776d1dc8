# The whole road into the real main window, fed by the simulator's link.
orvana_add_bench(bench_e2e SOURCES bench_e2e.cpp QtBenchMain.cpp PortBenchSupport.cpp LIBS orvana_app orvana_sim)
