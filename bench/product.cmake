qm_add_benchmark(bench_product SOURCES pages_bench.cpp LIBS qm_product)
