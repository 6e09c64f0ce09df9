# The layer libraries, from the list NOCTARIS_LAYERS of the top CMakeLists.txt.

# One library for src/<name>/ and its subfolders, linking the given libraries. It sees only its
# own folder and those of the libraries it links: its include folder holds one link to its
# source folder.
function(noctaris_layer name)
  cmake_parse_arguments(LAYER "" "" "DEPENDS" ${ARGN})
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/include/${name})
  file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${name} ${CMAKE_BINARY_DIR}/include/${name}/${name}
       SYMBOLIC)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp)
  list(REMOVE_ITEM sources ${CMAKE_SOURCE_DIR}/src/shell/main.cpp)
  if(sources)
    add_library(noctaris_${name} STATIC ${sources})
    target_include_directories(noctaris_${name} PUBLIC ${CMAKE_BINARY_DIR}/include/${name})
    target_link_libraries(noctaris_${name} PUBLIC ${LAYER_DEPENDS})
  else()
    add_library(noctaris_${name} INTERFACE)
    target_include_directories(noctaris_${name} INTERFACE ${CMAKE_BINARY_DIR}/include/${name})
    target_link_libraries(noctaris_${name} INTERFACE ${LAYER_DEPENDS})
  endif()
endfunction()

# A library noctaris_<folder> for each folder of each entry "folders: the layers they build on",
# bottom up.
function(noctaris_layers)
  foreach(entry ${ARGN})
    string(FIND "${entry}" ":" colon)
    if(colon LESS 0)
      set(folders "${entry}")
      set(below "")
    else()
      string(SUBSTRING "${entry}" 0 ${colon} folders)
      math(EXPR after "${colon} + 1")
      string(SUBSTRING "${entry}" ${after} -1 below)
    endif()
    separate_arguments(folders UNIX_COMMAND "${folders}")
    separate_arguments(below UNIX_COMMAND "${below}")
    list(TRANSFORM below PREPEND noctaris_)
    foreach(folder ${folders})
      noctaris_layer(${folder} DEPENDS ${below})
    endforeach()
  endforeach()
endfunction()
