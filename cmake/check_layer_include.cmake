cmake_minimum_required(VERSION 3.25)
# Compiles a file of one include line against a layer's include root:
#   cmake -DCOMPILER=... -DROOT=... -DHEADER=dialogs/x.h -DEXPECT=found|missing -DWORK=dir -P ...
# "missing" passes only when the compiler stops because it cannot find that header.
set(source ${WORK}/include_check.cpp)
file(WRITE ${source} "#include \"${HEADER}\"\n")
if(COMPILER MATCHES "cl(\\.exe)?$")
  set(flags /nologo /std:c++20 /Zs /EHsc /I${ROOT})
else()
  set(flags -std=c++20 -fsyntax-only -I${ROOT})
endif()
execute_process(COMMAND ${COMPILER} ${flags} ${source} RESULT_VARIABLE result
                OUTPUT_VARIABLE out ERROR_VARIABLE out)
message("${out}")
string(REGEX MATCH "[^\n]*${HEADER}[^\n]*(No such file|cannot open|not found)[^\n]*" missing "${out}")
if(EXPECT STREQUAL "missing")
  if(result EQUAL 0 OR NOT missing)
    message(FATAL_ERROR "${HEADER} was reached from ${ROOT}")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${HEADER} should compile from ${ROOT}")
endif()
