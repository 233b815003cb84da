# Sets `out` to every source below the given folders, relative to the current one.
function(sorvane_sources out)
    list(TRANSFORM ARGN APPEND /*.cpp OUTPUT_VARIABLE patterns)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
    set(${out} ${sources} PARENT_SCOPE)
endfunction()

# sorvane_layer(<name> [FOLDERS <folder>... [EXCLUDE <source>...] | SOURCES <source>...] [USES <target>...]
#               [PRIVATE <library>...])
#
# One layer of the game module, made of the sources of the current folder or of FOLDERS. Whoever links <name> gets
# all of its objects, since components register themselves and nothing may refer to them but a template.
function(sorvane_layer name)
    cmake_parse_arguments(PARSE_ARGV 1 layer "" "" "FOLDERS;EXCLUDE;SOURCES;USES;PRIVATE")
    if(NOT layer_FOLDERS)
        set(layer_FOLDERS .)
    endif()
    sorvane_sources(sources ${layer_FOLDERS})
    list(TRANSFORM layer_EXCLUDE PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
    list(REMOVE_ITEM sources ${layer_EXCLUDE})
    if(layer_SOURCES)
        list(TRANSFORM layer_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/ OUTPUT_VARIABLE sources)
    endif()
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${layer_USES} ${layer_PRIVATE})
        return()
    endif()

    add_library(${name}_objects OBJECT ${sources})
    target_link_libraries(${name}_objects PUBLIC ${layer_USES} PRIVATE ${layer_PRIVATE})
    # A second load of the module starts with fresh statics only if none of them is shared between the loads.
    target_compile_options(${name}_objects PRIVATE -fvisibility=hidden -fno-gnu-unique)

    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${name}_objects $<TARGET_OBJECTS:${name}_objects>)
endfunction()
