# The plug-in frame: feature access through the host's callback table, device status texts.
qm_add_benchmark(bench_qmui SOURCES qmui_bench.cpp LIBS qm_qmui qm_refhost)
