# Checks the include rules of the application layer under <ROOT>/Sources/Kelvane and fails with one
# line per broken rule:
#   - every top-level folder is a room, and the rooms stand on each other in the order below:
#     a file includes only its own room and the rooms beneath it;
#   - rooms of one rank are peers (the workspaces): a workspace includes no file of another, its
#     slice header included (what two workspaces share stands in a room beneath them);
#   - no room includes another room's slice's split-out headers (Reports/ReportsSliceParts.h);
#   - no header includes itself through others.
# Usage: cmake -DROOT=<source tree> -P CheckAppLayerIncludes.cmake
cmake_minimum_required(VERSION 3.25)

if(NOT ROOT)
    message(FATAL_ERROR "CheckAppLayerIncludes: pass -DROOT=<source tree>")
endif()
set(layer "${ROOT}/Sources/Kelvane")
if(NOT IS_DIRECTORY "${layer}")
    message(FATAL_ERROR "CheckAppLayerIncludes: ${layer} is not a folder")
endif()

# The rooms, lowest first, each with its rank: the common base, the design system, the common
# slices (each may include those before it; the workspaces read the last three), the workspaces
# (one rank: peers), the host of the window, and the composition root.
set(rooms
    Core 0
    DesignSystem 1
    ScanPipeline 2
    Onboarding 3
    Frame 4
    Cleanup 5
    SettingsSlice 6
    DevCleanupSlice 7
    DuplicatesSlice 8
    Home 9 DiskAnalysis 9 DuplicateReview 9 AppUninstaller 9 DevCleanup 9 Reports 9
    Integrations 9 Settings 9 Permissions 9
    Shell 10
    App 11)
set(roomNames "")
list(LENGTH rooms roomFields)
math(EXPR lastField "${roomFields} - 1")
foreach(at RANGE 0 ${lastField} 2)
    math(EXPR rankAt "${at} + 1")
    list(GET rooms ${at} room)
    list(GET rooms ${rankAt} rank)
    list(APPEND roomNames "${room}")
    set(rankOf_${room} ${rank})
endforeach()

file(GLOB_RECURSE files RELATIVE "${layer}" "${layer}/*.h" "${layer}/*.cpp")
list(SORT files)

# The slices' public headers, by folder: "ScanPipeline/ScanSlice".
file(GLOB_RECURSE sliceHeaders RELATIVE "${layer}" "${layer}/*Slice.h")
list(TRANSFORM sliceHeaders REPLACE "\\.h$" "")

set(violations "")
set(headers "")

function(first_folder path out)
    string(REGEX MATCH "^[^/]+" folder "${path}")
    set(${out} "${folder}" PARENT_SCOPE)
endfunction()

# True when `target` ("ScanPipeline/ScanSliceFoo.h") is a split-out file of a slice of its folder.
function(is_slice_internal target out)
    string(REGEX REPLACE "\\.h$" "" stem "${target}")
    foreach(slice IN LISTS sliceHeaders)
        string(LENGTH "${slice}" sliceLength)
        string(SUBSTRING "${stem}" 0 ${sliceLength} prefix)
        if(prefix STREQUAL slice AND NOT stem STREQUAL slice)
            set(${out} TRUE PARENT_SCOPE)
            return()
        endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
endfunction()

foreach(file IN LISTS files)
    first_folder("${file}" folder)
    if(NOT folder IN_LIST roomNames)
        list(APPEND violations "${file} is in no room of the application layer (${folder}/)")
        set(folder "")
    endif()
    file(STRINGS "${layer}/${file}" includeLines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]Kelvane/")
    set(targets "")
    foreach(line IN LISTS includeLines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]Kelvane/([^\">]+)[\">].*$" "\\1"
                             target "${line}")
        list(APPEND targets "${target}")
        first_folder("${target}" targetFolder)
        if(targetFolder STREQUAL folder OR folder STREQUAL "")
            continue()
        endif()
        if(NOT targetFolder IN_LIST roomNames)
            # Generated headers (Core/BundleInfo.h) live in Core; anything else names no room.
            list(APPEND violations "${file} includes a folder that is no room: Kelvane/${target}")
        elseif(targetFolder STREQUAL "App")
            list(APPEND violations "${file} includes the composition root: Kelvane/${target}")
        elseif(rankOf_${targetFolder} GREATER rankOf_${folder})
            list(APPEND violations
                 "${file} (room ${folder}) includes ${targetFolder}, a room above it: Kelvane/${target}")
        elseif(rankOf_${targetFolder} EQUAL rankOf_${folder})
            list(APPEND violations
                 "${file} (room ${folder}) includes ${targetFolder}, a room of its own rank: Kelvane/${target}")
        else()
            is_slice_internal("${target}" internal)
            if(internal)
                list(APPEND violations
                     "${file} includes another room's slice internals: Kelvane/${target}")
            endif()
        endif()
    endforeach()
    if(file MATCHES "\\.h$")
        list(APPEND headers "${file}")
        string(MAKE_C_IDENTIFIER "${file}" key)
        set(includesOf_${key} "${targets}")
    endif()
endforeach()

# Include circles: strip the headers that include no remaining header until none is left; what
# stays includes itself, or includes a header that does.
set(remaining "${headers}")
set(changed TRUE)
while(changed)
    set(changed FALSE)
    set(next "")
    foreach(header IN LISTS remaining)
        string(MAKE_C_IDENTIFIER "${header}" key)
        set(isSink TRUE)
        foreach(target IN LISTS includesOf_${key})
            if(target IN_LIST remaining)
                set(isSink FALSE)
                break()
            endif()
        endforeach()
        if(isSink)
            set(changed TRUE)
        else()
            list(APPEND next "${header}")
        endif()
    endforeach()
    set(remaining "${next}")
endwhile()
foreach(header IN LISTS remaining)
    list(APPEND violations "${header} is on an include circle or includes a header that is")
endforeach()

if(violations)
    list(LENGTH violations count)
    list(JOIN violations "\n  " lines)
    message(FATAL_ERROR "${count} include rule(s) of the application layer broken:\n  ${lines}")
endif()
list(LENGTH files fileCount)
message(STATUS "The application layer's ${fileCount} files keep its include rules")
