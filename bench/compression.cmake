find_package(ZLIB REQUIRED)
qm_add_benchmark(bench_compression SOURCES compression_bench.cpp LIBS qm_compression qm_anlxlate ZLIB::ZLIB)
