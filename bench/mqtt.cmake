# The MQTT port: frames per second and publish-to-decode latency through a
# Mosquitto broker that the benchmark starts on a free port of 127.0.0.1.
orvana_add_bench(bench_mqtt SOURCES bench_mqtt.cpp PortBenchSupport.cpp ${PROJECT_SOURCE_DIR}/tests/ports/MqttTestSupport.cpp
  LIBS orvana_ports Qt6::Network PkgConfig::MOSQUITTO)
target_include_directories(bench_mqtt PRIVATE ${PROJECT_SOURCE_DIR}/tests/ports)
