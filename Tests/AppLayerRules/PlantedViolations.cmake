# Plants each kind of broken include rule in a small tree of its own and expects the check to
# name it; a tree that keeps the rules must pass.
# Usage: cmake -DCHECK=<CheckAppLayerIncludes.cmake> -DWORK=<scratch folder> -P PlantedViolations.cmake
cmake_minimum_required(VERSION 3.25)

set(failures "")

# A tree that keeps every rule: the hub includes the host and a slice, the host includes two
# workspaces' slices, a workspace includes a common slice, the design system and the base, a slice
# includes its own split-out header.
function(write_clean_tree root)
    file(REMOVE_RECURSE "${root}")
    set(layer "${root}/Sources/Kelvane")
    file(WRITE "${layer}/App/ShellViewModel.h"
         "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n#include \"Kelvane/Shell/RootShellPresenter.h\"\n")
    file(WRITE "${layer}/Shell/RootShellPresenter.h"
         "#include \"Kelvane/Home/HomeSlice.h\"\n#include \"Kelvane/Reports/ReportsSlice.h\"\n")
    file(WRITE "${layer}/Core/ObservableProperty.h" "#include <QObject>\n")
    file(WRITE "${layer}/DesignSystem/DesignTokens.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlice.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlicePostProcessing.h" "#pragma once\n")
    file(WRITE "${layer}/ScanPipeline/ScanSlice.cpp"
         "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n"
         "#include \"Kelvane/ScanPipeline/ScanSlicePostProcessing.h\"\n")
    file(WRITE "${layer}/Home/HomeSlice.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
    file(WRITE "${layer}/Home/HomePresenter.h"
         "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n#include \"Kelvane/Core/ObservableProperty.h\"\n"
         "#include \"Kelvane/DesignSystem/DesignTokens.h\"\n")
    file(WRITE "${layer}/Reports/ReportsSlice.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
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
             "Core/ObservableProperty.h (room Core) includes Home, a room above it: Kelvane/Home/HomePresenter.h")

set(root "${WORK}/design-system-includes-workspace")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/DesignSystem/DesignTokens.h" "#include \"Kelvane/Home/HomeSlice.h\"\n")
expect_check("the design system includes a workspace" "${root}"
             "DesignSystem/DesignTokens.h (room DesignSystem) includes Home, a room above it: Kelvane/Home/HomeSlice.h")

set(root "${WORK}/workspace-includes-host")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/Home/HomePresenter.h" "#include \"Kelvane/Shell/RootShellPresenter.h\"\n")
expect_check("a workspace includes the host" "${root}"
             "Home/HomePresenter.h (room Home) includes Shell, a room above it: Kelvane/Shell/RootShellPresenter.h")

set(root "${WORK}/common-slice-includes-a-later-one")
write_clean_tree("${root}")
file(WRITE "${root}/Sources/Kelvane/Cleanup/CleanupSlice.h" "#include \"Kelvane/ScanPipeline/ScanSlice.h\"\n")
file(APPEND "${root}/Sources/Kelvane/ScanPipeline/ScanSlice.h" "#include \"Kelvane/Cleanup/CleanupSlice.h\"\n")
expect_check("the scan pipeline includes a common slice above it" "${root}"
             "ScanPipeline/ScanSlice.h (room ScanPipeline) includes Cleanup, a room above it: Kelvane/Cleanup/CleanupSlice.h")

set(root "${WORK}/folder-outside-the-rooms")
write_clean_tree("${root}")
file(WRITE "${root}/Sources/Kelvane/Extras/Helper.h" "#include \"Kelvane/Core/ObservableProperty.h\"\n")
expect_check("a folder that is no room" "${root}"
             "Extras/Helper.h is in no room of the application layer (Extras/)")

set(root "${WORK}/slice-internals")
write_clean_tree("${root}")
file(WRITE "${root}/Sources/Kelvane/Home/HomePresenter.cpp"
     "#include \"Kelvane/ScanPipeline/ScanSlicePostProcessing.h\"\n")
expect_check("a workspace includes another's slice internals" "${root}"
             "Home/HomePresenter.cpp includes another room's slice internals: Kelvane/ScanPipeline/ScanSlicePostProcessing.h")

set(root "${WORK}/workspace-file-that-is-no-slice")
write_clean_tree("${root}")
file(WRITE "${root}/Sources/Kelvane/Reports/ReportsWorkspacePresenter.h" "#pragma once\n")
file(APPEND "${root}/Sources/Kelvane/Home/HomePresenter.h"
     "#include \"Kelvane/Reports/ReportsWorkspacePresenter.h\"\n")
expect_check("a workspace includes another's file that is no slice" "${root}"
             "Home/HomePresenter.h (room Home) includes Reports, a room of its own rank: Kelvane/Reports/ReportsWorkspacePresenter.h")

set(root "${WORK}/workspace-slice-header")
write_clean_tree("${root}")
file(APPEND "${root}/Sources/Kelvane/Reports/ReportsSlice.h" "#include \"Kelvane/Home/HomeSlice.h\"\n")
expect_check("a workspace includes another's slice header" "${root}"
             "Reports/ReportsSlice.h (room Reports) includes Home, a room of its own rank: Kelvane/Home/HomeSlice.h")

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
