# Checks kzcss.dll's tables with objdump -p: exactly KZ_Import, KZ_Export
# and GetFilterInfo at ordinals 5, 6 and 7, undecorated, and imports from
# system DLLs only. Usage: cmake -DOBJDUMP=... -DDLL=... -P this-file
execute_process(COMMAND ${OBJDUMP} -p ${DLL} OUTPUT_VARIABLE dump
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "objdump -p ${DLL} failed")
endif()

if(NOT dump MATCHES "Ordinal Base ([0-9]+)")
  message(FATAL_ERROR "no export table in ${DLL}")
endif()
set(base ${CMAKE_MATCH_1})

# The name table: "\t[   2] GetFilterInfo", the index into the address
# table in brackets, so the ordinal is the base plus that index.
string(REGEX MATCH "\\[Ordinal/Name Pointer\\] Table\n(([ \t]*\\[ *[0-9]+\\] [^\n]*\n)*)"
       name_table "${dump}")
string(REGEX MATCHALL "\\[ *[0-9]+\\] [^\n]+" name_lines "${CMAKE_MATCH_1}")
set(exports)
foreach(line IN LISTS name_lines)
  string(REGEX REPLACE "\\[ *([0-9]+)\\] (.*)" "\\1" index "${line}")
  string(REGEX REPLACE "\\[ *([0-9]+)\\] (.*)" "\\2" name "${line}")
  math(EXPR ordinal "${base} + ${index}")
  list(APPEND exports "${name}@${ordinal}")
endforeach()
list(SORT exports)
set(expected "GetFilterInfo@7;KZ_Export@6;KZ_Import@5")
if(NOT exports STREQUAL expected)
  message(FATAL_ERROR "exports are '${exports}', expected '${expected}'")
endif()

string(REGEX MATCHALL "DLL Name: [^\n]+" dll_lines "${dump}")
if(NOT dll_lines)
  message(FATAL_ERROR "no imported DLL found in objdump's output")
endif()
set(imports)
foreach(line IN LISTS dll_lines)
  string(REGEX REPLACE "DLL Name: ([^\n ]+).*" "\\1" dll "${line}")
  string(TOLOWER "${dll}" dll)
  list(APPEND imports ${dll})
  if(NOT dll MATCHES "^(kernel32|user32|gdi32|msvcrt|ntdll|advapi32|ucrtbase)\\.dll$"
     AND NOT dll MATCHES "^api-ms-win-")
    message(FATAL_ERROR "kzcss.dll imports ${dll}, which is no system DLL")
  endif()
endforeach()
message(STATUS "exports: ${exports}; imports: ${imports}")
