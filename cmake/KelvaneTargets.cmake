# Shared settings for every Kelvane target, so the warning policy is stated once.
function(kelvane_apply_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                             -Wold-style-cast -Wcast-align -Woverloaded-virtual)
    if(KELVANE_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# kelvane_add_library(<Folder> LINKS <deps...>): one static library per top-level folder of Sources/.
# Sources are the folder's own .cpp files; the include root is Sources/, so headers read
# "Support/Json.h".
function(kelvane_add_library folder)
    cmake_parse_arguments(ARG "" "" "LINKS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
    add_library(Kelvane${folder} STATIC ${sources} ${headers})
    # A folder may hold only header-defined records for a while; its archive is then empty.
    set_target_properties(Kelvane${folder} PROPERTIES LINKER_LANGUAGE CXX)
    add_library(Kelvane::${folder} ALIAS Kelvane${folder})
    target_include_directories(Kelvane${folder} PUBLIC "${PROJECT_SOURCE_DIR}/Sources")
    target_link_libraries(Kelvane${folder} PUBLIC ${ARG_LINKS})
    kelvane_apply_warnings(Kelvane${folder})
endfunction()

# kelvane_add_tests(<Folder> [OWN_MAIN] [COST <seconds>] LINKS <deps...>): one GoogleTest
# executable per folder of Tests/. With OWN_MAIN the folder's sources bring their own main (one
# that sets up an application object first, say) in place of GoogleTest's. COST, the seconds a
# test of the folder takes, lets a parallel ctest start the slow ones first even in a build
# folder that has no timings yet.
function(kelvane_add_tests folder)
    cmake_parse_arguments(ARG "OWN_MAIN" "COST" "LINKS" ${ARGN})
    if(NOT ARG_COST)
        set(ARG_COST 0)
    endif()
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
    add_executable(${folder}Tests ${sources})
    target_include_directories(${folder}Tests PRIVATE "${PROJECT_SOURCE_DIR}/Tests")
    target_link_libraries(${folder}Tests PRIVATE ${ARG_LINKS} GTest::gtest GTest::gmock)
    if(NOT ARG_OWN_MAIN)
        target_link_libraries(${folder}Tests PRIVATE GTest::gtest_main)
    endif()
    kelvane_apply_warnings(${folder}Tests)
    gtest_discover_tests(${folder}Tests DISCOVERY_TIMEOUT 60
                         PROPERTIES ENVIRONMENT "KELVANE_TEST_SOURCE_DIR=${PROJECT_SOURCE_DIR}/Tests"
                                    COST ${ARG_COST})
endfunction()
