qm_add_fuzzer(fuzz_pages SOURCES pages_fuzz.cpp LIBS qm_product)
