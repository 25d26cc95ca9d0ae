# Usage: cmake -DCHECK=tree -DBUILD=<build> -DPREFIX=<prefix> -DCATALOGUES=<built catalogues> -P ...
#        cmake -DCHECK=desktop-entry -DPREFIX=<prefix> -P ...
# `tree` installs the build into a fresh <prefix> and fails with one line per missing file;
# `desktop-entry` runs desktop-file-validate on the entry installed there and fails on any
# error, warning or hint it prints.
cmake_minimum_required(VERSION 3.25)

set(entry "${PREFIX}/share/applications/com.kelvane.app.desktop")

if(CHECK STREQUAL "tree")
    file(REMOVE_RECURSE "${PREFIX}")
    execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                    RESULT_VARIABLE status OUTPUT_QUIET)
    if(NOT status EQUAL 0)
        message(FATAL_ERROR "cmake --install failed: ${status}")
    endif()
    set(expected
        "${PREFIX}/bin/Kelvane" "${entry}"
        "${PREFIX}/share/icons/hicolor/scalable/apps/com.kelvane.app.svg"
        "${PREFIX}/share/icons/hicolor/256x256/apps/com.kelvane.app.png")
    file(GLOB built RELATIVE "${CATALOGUES}" "${CATALOGUES}/*.qm")
    if(NOT built)
        message(FATAL_ERROR "no catalogue was built in ${CATALOGUES}")
    endif()
    foreach(catalogue IN LISTS built)
        list(APPEND expected "${PREFIX}/share/kelvane/translations/${catalogue}")
    endforeach()
    set(missing "")
    foreach(file IN LISTS expected)
        if(NOT EXISTS "${file}")
            string(APPEND missing "\n  ${file}")
        endif()
    endforeach()
    if(missing)
        message(FATAL_ERROR "the installation lacks:${missing}")
    endif()
elseif(CHECK STREQUAL "desktop-entry")
    find_program(validator desktop-file-validate)
    if(NOT validator)
        message(STATUS "desktop-file-validate is not installed (package desktop-file-utils)")
        return()
    endif()
    execute_process(COMMAND "${validator}" "${entry}" RESULT_VARIABLE status
                    OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(NOT status EQUAL 0 OR NOT output STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate ${entry} (${status}):\n${output}")
    endif()
else()
    message(FATAL_ERROR "InstalledTree.cmake: CHECK must be tree or desktop-entry")
endif()
