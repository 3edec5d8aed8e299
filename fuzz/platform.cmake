# Files of the platform layer read from outside bytes: the registry store file and the
# resource pack.
qm_add_fuzzer(fuzz_registryfile SOURCES registryfile_fuzz.cpp LIBS qm_platform)
qm_add_fuzzer(fuzz_resourcepack SOURCES resourcepack_fuzz.cpp LIBS qm_platform)
