# Checks the include rules of the application layer under <ROOT>/Sources/Kelvane and fails with one
# line per broken rule:
#   - App/ is the composition root: no other folder includes it;
#   - Core/ is the common base: it includes no workspace;
#   - a workspace may include another workspace's slice header (ScanPipeline/ScanSlice.h) but not
#     the slice's own split-out files (ScanPipeline/ScanSlicePostProcessing.h);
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
    file(STRINGS "${layer}/${file}" includeLines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]Kelvane/")
    set(targets "")
    foreach(line IN LISTS includeLines)
        string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]Kelvane/([^\">]+)[\">].*$" "\\1"
                             target "${line}")
        list(APPEND targets "${target}")
        first_folder("${target}" targetFolder)
        if(targetFolder STREQUAL folder)
            continue()
        endif()
        if(targetFolder STREQUAL "App")
            list(APPEND violations "${file} includes the composition root: Kelvane/${target}")
        elseif(folder STREQUAL "Core" AND NOT targetFolder STREQUAL "Core")
            list(APPEND violations "${file} (the common base) includes a workspace: Kelvane/${target}")
        else()
            is_slice_internal("${target}" internal)
            if(internal)
                list(APPEND violations
                     "${file} includes another workspace's slice internals: Kelvane/${target}")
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
