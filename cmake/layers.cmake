# One static library per layer of src/. A layer's sources see only the folders of its own layer
# and of the layers below it: each layer compiles against an include root of its own in the build
# folder that holds just those folders, so that an include of a higher layer's header fails with
# "No such file or directory". The roots hold a link to each folder where the file system allows
# links, else copies of its headers that every configure refreshes (configure_file reruns CMake
# when a header changes). QUILLO_INCLUDE_ROOT_COPIES asks for copies in a new build folder.
option(QUILLO_INCLUDE_ROOT_COPIES "Copy the headers into the layers' include roots, never link" OFF)

# Makes the include root named <name> that reaches the folders (relative to src/) and sets
# QUILLO_ROOT_<name> to it.
function(quillo_include_root name)
  set(root ${PROJECT_BINARY_DIR}/include_roots/${name})
  foreach(folder IN LISTS ARGN)
    set(entry ${root}/${folder})
    set(source ${PROJECT_SOURCE_DIR}/src/${folder})
    if(IS_SYMLINK ${entry})
      continue()
    endif()
    get_filename_component(parent ${entry} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${entry} AND NOT QUILLO_INCLUDE_ROOT_COPIES)
      file(CREATE_LINK ${source} ${entry} RESULT failed SYMBOLIC)
      if(NOT failed)
        continue()
      endif()
    endif()
    file(GLOB headers CONFIGURE_DEPENDS RELATIVE ${source} ${source}/*.h ${source}/*.inc)
    foreach(header IN LISTS headers)
      configure_file(${source}/${header} ${entry}/${header} COPYONLY)
    endforeach()
  endforeach()
  set(QUILLO_ROOT_${name} ${root} PARENT_SCOPE)
endfunction()

# quillo_layer(<folder> SEES <lower folders...> LINKS <lower layer libraries...>): the library
# quillo_<folder> of every .cpp in src/<folder>, which reaches only its own and the lower folders.
function(quillo_layer folder)
  cmake_parse_arguments(PARSE_ARGV 1 LAYER "" "" "SEES;LINKS")
  file(GLOB sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/${folder}/*.cpp)
  add_library(quillo_${folder} STATIC ${sources})
  quillo_include_root(${folder} ${LAYER_SEES} ${folder})
  # A header named windows.h that fails the build comes first on the portable layers' path.
  target_include_directories(quillo_${folder} BEFORE PRIVATE
                             ${PROJECT_SOURCE_DIR}/cmake/no_windows_h ${QUILLO_ROOT_${folder}})
  target_link_libraries(quillo_${folder} PUBLIC quillo_warnings ${LAYER_LINKS})
  set(QUILLO_ROOT_${folder} ${QUILLO_ROOT_${folder}} PARENT_SCOPE)
endfunction()
