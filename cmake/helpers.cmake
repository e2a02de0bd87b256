# All sources under the given folders. A new file needs no edit of the build.
function(folivo_glob variable)
  list(TRANSFORM ARGN APPEND "/*.cpp" OUTPUT_VARIABLE patterns)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${patterns})
  set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A library that the viewer can load: <name>.so in `folder`, exporting PlugInMain alone.
function(folivo_add_plugin name folder)
  set(exports ${PROJECT_SOURCE_DIR}/cmake/plugin.map)
  add_library(${name} MODULE ${ARGN})
  target_link_libraries(${name} PRIVATE folivo_sdk)
  target_link_options(${name} PRIVATE -Wl,--version-script=${exports})
  # A sanitizer's runtime is in the program, so the library cannot be complete by itself.
  if(NOT FOLIVO_SANITIZE)
    target_link_options(${name} PRIVATE -Wl,--no-undefined)
  endif()
  set_target_properties(${name} PROPERTIES PREFIX "" LIBRARY_OUTPUT_DIRECTORY ${folder} LINK_DEPENDS ${exports})
endfunction()
