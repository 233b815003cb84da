# cmake -DFOLDER=<engine sources> -DOUTPUT=<header> -P interface_stamp.cmake
#
# The engine's interface stamp: a digest of all its headers. A game module runs only on an engine of the same stamp.
file(GLOB_RECURSE headers RELATIVE ${FOLDER} ${FOLDER}/*.h)
list(SORT headers)
set(digests "")
foreach(header ${headers})
    file(SHA256 ${FOLDER}/${header} digest)
    string(APPEND digests "${header} ${digest}\n")
endforeach()
string(SHA256 stamp "${digests}")
string(SUBSTRING ${stamp} 0 32 stamp)
set(content "#pragma once\n\nconstexpr const char* kEngineInterfaceStamp = \"${stamp}\";\n")
if(EXISTS ${OUTPUT})
    file(READ ${OUTPUT} old)
endif()
if(NOT "${old}" STREQUAL "${content}")
    file(WRITE ${OUTPUT} "${content}")
endif()
