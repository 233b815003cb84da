set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_BUILD_RPATH_USE_ORIGIN ON)

# Every include is written from the root of the tree: "engine/scene/node.h".
include_directories(${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/generated)

# Designated initialisers leave members out on purpose, and GCC 12 sees overlaps in plain string concatenation.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict)
add_link_options(-fuse-ld=mold)

set(SORVANE_SANITIZERS "" CACHE STRING "The value of -fsanitize=; empty for none")
if(SORVANE_SANITIZERS)
    # Instrumented code makes GCC 12 suspect the insides of std::function and std::optional.
    add_compile_options(-fsanitize=${SORVANE_SANITIZERS} -fno-sanitize-recover=all -fno-omit-frame-pointer
                        -Wno-maybe-uninitialized)
    add_link_options(-fsanitize=${SORVANE_SANITIZERS})
    if(SORVANE_SANITIZERS MATCHES thread)
        # ThreadSanitizer does not follow Asio's memory fences; its handlers are then ordered by Asio's own locks.
        add_compile_definitions(ASIO_DISABLE_FENCED_BLOCK)
    endif()
endif()
