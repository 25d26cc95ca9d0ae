# How the build stays fast on a small machine and in a fresh clone: a compiler cache that every
# checkout on the machine shares, unity batches, a fast linker and split debug information.
# None of it changes what is compiled or tested.

option(KELVANE_UNITY_BUILD "Compile each target's sources in unity batches" ON)
set(KELVANE_UNITY_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")
option(KELVANE_PRECOMPILED_HEADERS "Precompile the outside headers of the application library" ON)

# ccache is told, on each call, to hash paths below the checkout as relative ones and to leave
# the working folder out, so a clone in another folder hits what an earlier clone compiled.
# The object files name their sources relative to the checkout (the prefix map below), so what
# one clone caches is right for every other. Debug from the checkout's root to find the sources.
find_program(KELVANE_CCACHE ccache)
if(KELVANE_CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=true
        # Needed to cache compilations that use a precompiled header; no source of the project
        # reads __DATE__ or __TIME__, and a precompiled header is always included first.
        CCACHE_SLOPPINESS=pch_defines,time_macros
        # Qt's test library defines its targets' two folders for QFINDTESTDATA, which no test
        # uses; hashed, they would tie every test object to the clone that compiled it. (They
        # would also make a precompiled header of one clone invalid in another: the test targets
        # have none.)
        "CCACHE_IGNOREOPTIONS=-DQT_TESTCASE_BUILDDIR=* -DQT_TESTCASE_SOURCEDIR=*"
        "${KELVANE_CCACHE}")
endif()
add_compile_options("-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=")

if(KELVANE_UNITY_BUILD)
    set(CMAKE_UNITY_BUILD ON)
    set(CMAKE_UNITY_BUILD_BATCH_SIZE ${KELVANE_UNITY_BATCH_SIZE})
endif()

# mold, else lld: GNU ld spends most of a Debug link copying debug information.
find_program(KELVANE_MOLD mold)
find_program(KELVANE_LLD ld.lld)
if(KELVANE_MOLD)
    add_link_options(-fuse-ld=mold)
elseif(KELVANE_LLD)
    add_link_options(-fuse-ld=lld)
endif()

# The debug information stays in .dwo files beside the objects, out of the linker's way.
add_compile_options($<$<CONFIG:Debug>:-gsplit-dwarf>)
