# Plants each kind of broken include rule in a small tree of its own and expects the check to
# name it; a tree that keeps the rules must pass.
# Usage: cmake -DCHECK=<CheckAppLayerIncludes.cmake> -DWORK=<scratch folder> -P PlantedViolations.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# A tree that keeps every rule: the hub includes the slices, a workspace includes another's
# slice header and the base, a slice includes its own split-out header.
function(write_clean_tree root)
    file(REMOVE_RECURSE "${root}")
    set(layer "${root}/Sources/Kelvane")
    file(WRITE "${layer}/App/ShellViewModel.h" "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n")
    file(WRITE "${layer}/Core/ObservableProperty.h" "#include <QObject>\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlice.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlicePostProcessing.h" "#pragma once\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlice.cpp"
         "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n"
         "#include \"Kelvane/ScanPipeline/ScanSlicePostProcessing.h\"\n")
    file(WRITE "${layer}/Home/HomePresenter.h"
         "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n#include \"Kelvane/Core/ObservableProperty.h\"\n")
endfunction()

function(expect_check case root expectedText)
    execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${root}" -P "${CHECK}"
                    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
    if(expectedText STREQUAL "")
        if(NOT result EQUAL 0)
            set(failures "${failures}\n${case}: the check failed a tree that keeps the rules:\n${output}"
                PARENT_SCOPE)
        endif()
        return()
    endif()
    string(FIND "${output}" "${expectedText}" at)
    if(result EQUAL 0 OR at EQUAL -1)
        set(failures "${failures}\n${case}: expected a failure naming \"${expectedText}\", got (${result}):\n${output}"
            PARENT_SCOPE)
    endif()
endfunction()

set(root "${WORK}/clean")
write_clean_tree("${root}")
expect_check("clean tree" "${root}" "")

set(root "${WORK}/workspace-includes-app")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/Home/HomePresenter.h" "#include \"Kelvane/App/ShellViewModel.h\"\n")
expect_check("a workspace includes the hub" "${root}"
             "Home/HomePresenter.h includes the composition root: Kelvane/App/ShellViewModel.h")

set(root "${WORK}/core-includes-workspace")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/Core/ObservableProperty.h" "#include \"Kelvane/Home/HomePresenter.h\"\n")
expect_check("the base includes a workspace" "${root}"
             "Core/ObservableProperty.h (the common base) includes a workspace: Kelvane/Home/HomePresenter.h")

set(root "${WORK}/slice-internals")
write_clean_tree("${root}")
file(WRITE "${root}/Sources/Kelvane/Home/HomePresenter.cpp"
     "#include \"Kelvane/ScanPipeline/ScanSlicePostProcessing.h\"\n")
expect_check("a workspace includes another's slice internals" "${root}"
             "Home/HomePresenter.cpp includes another workspace's slice internals: Kelvane/ScanPipeline/ScanSlicePostProcessing.h")

set(root "${WORK}/include-circle")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/ScanPipeline/ScanSlicePostProcessing.h"
     "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n")
file(APPEND "${root}/Sources/Kelvane/ScanPipeline/ScanSlice.h"
     "#include \"Kelvane/ScanPipeline/ScanSlicePostProcessing.h\"\n")
expect_check("an include circle" "${root}"
             "ScanPipeline/ScanSlicePostProcessing.h is on an include circle")

if(failures)
    message(FATAL_ERROR "The include check missed what was planted:${failures}")
endif()
message(STATUS "The include check names every planted violation")
