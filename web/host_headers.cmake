# The WebAssembly build takes CLI11 and nlohmann-json, header-only, from the
# host's Debian packages: their own CMake targets would put all of
# /usr/include on the path, whose C library headers clash with emscripten's.
set(rf_host_include ${CMAKE_BINARY_DIR}/host-include)
file(MAKE_DIRECTORY ${rf_host_include})
foreach(dir CLI nlohmann)
  if(NOT EXISTS /usr/include/${dir})
    message(STATUS "The designer page needs /usr/include/${dir} (tools/install-deps)")
    return()
  endif()
  if(NOT EXISTS ${rf_host_include}/${dir})
    file(CREATE_LINK /usr/include/${dir} ${rf_host_include}/${dir} SYMBOLIC)
  endif()
endforeach()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 INTERFACE ${rf_host_include})
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE ${rf_host_include})
