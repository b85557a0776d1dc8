# Chart repaint and recorder throughput. Qt Charts is only a yardstick for the
# repaint: when its development package is installed, the benchmark also
# paints the same points with it; the program itself never links it.
orvana_add_bench(bench_charts SOURCES bench_charts.cpp QtBenchMain.cpp LIBS orvana_instruments)
find_package(Qt6 QUIET COMPONENTS Charts)
if(TARGET Qt6::Charts)
  target_link_libraries(bench_charts PRIVATE Qt6::Charts)
  target_compile_definitions(bench_charts PRIVATE ORVANA_HAVE_QTCHARTS)
endif()
