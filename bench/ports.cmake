# The ports layer: frames per second through a UDP port and bytes per second
# through a serial port (a pseudo-terminal), from the device into the decoder.
orvana_add_bench(bench_ports SOURCES bench_ports.cpp PortBenchSupport.cpp LIBS orvana_ports)
# The time from a serial device's return to its first decoded frame.
orvana_add_bench(bench_reconnect SOURCES bench_reconnect.cpp PortBenchSupport.cpp LIBS orvana_ports)
# Capturing what a UDP port receives, and replaying a capture into the decoder.
orvana_add_bench(bench_capture SOURCES bench_capture.cpp PortBenchSupport.cpp LIBS orvana_ports)
