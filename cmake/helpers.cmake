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

# Writes HEADER, under the build's generated folder, with the names of the controls of the dialog templates in FOLDER
# (cmake/dialog_ids.cmake), in NAMESPACE; with TEXTS, the templates' texts as well. Every target that sees the
# contract waits for it.
function(folivo_dialog_ids name)
  cmake_parse_arguments(PARSE_ARGV 1 arg TEXTS "FOLDER;HEADER;NAMESPACE" "")
  file(GLOB templates CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${arg_FOLDER}/*.dialog)
  set(header ${PROJECT_BINARY_DIR}/generated/${arg_HEADER})
  set(script ${PROJECT_SOURCE_DIR}/cmake/dialog_ids.cmake)
  add_custom_command(OUTPUT ${header}
    COMMAND ${CMAKE_COMMAND} "-DFILES=${templates}" -DFROM=${arg_FOLDER} -DNAMESPACE=${arg_NAMESPACE}
      -DTEXTS=${arg_TEXTS} -DOUTPUT=${header} -P ${script}
    DEPENDS ${templates} ${script}
    VERBATIM)
  add_custom_target(${name} DEPENDS ${header})
  add_dependencies(folivo_sdk ${name})
endfunction()
