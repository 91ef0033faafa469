# Unity builds: the C++ sources of each target are batched, folder by folder, into a few large
# translation units, so the same headers are parsed once per batch instead of once per file.
#
# A batch holds up to VARNEL_UNITY_BATCH files of one folder of one target. Because a batch is one
# translation unit, a file-local name (anonymous namespace, `static`, a namespace-scope constant)
# must be unique across the whole target; see quorant/ClassRegistry.hpp for the registration
# macros that keep the per-class boilerplate from clashing.

# Batches every C++ source of TARGET by folder, at most SIZE files to a batch.
function(varnel_unity_batches target size)
  get_target_property(type ${target} TYPE)
  if(NOT type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$")
    return()
  endif()
  get_target_property(imported ${target} IMPORTED)
  if(imported)
    return()
  endif()
  get_target_property(sources ${target} SOURCES)
  get_target_property(source_dir ${target} SOURCE_DIR)
  set(cxx_sources "")
  foreach(src IN LISTS sources)
    if(src MATCHES "\\.(cpp|cc|cxx)$" AND NOT src MATCHES "^\\$<")
      cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${source_dir} NORMALIZE OUTPUT_VARIABLE abs)
      list(APPEND cxx_sources ${abs})
    endif()
  endforeach()
  list(LENGTH cxx_sources count)
  if(count LESS 2)
    return()
  endif()
  list(SORT cxx_sources)
  set(folder "")
  set(in_batch 0)
  set(batch 0)
  foreach(src IN LISTS cxx_sources)
    cmake_path(GET src PARENT_PATH dir)
    if(NOT dir STREQUAL folder OR in_batch EQUAL size)
      set(folder ${dir})
      set(in_batch 0)
      math(EXPR batch "${batch} + 1")
    endif()
    math(EXPR in_batch "${in_batch} + 1")
    set_source_files_properties(${src} TARGET_DIRECTORY ${target} PROPERTIES UNITY_GROUP "batch${batch}")
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_MODE GROUP)
  # In a batch every file but the first counts as included, so GCC would report a test fixture in
  # an anonymous namespace as if a header had defined it; built file by file it says nothing.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

# Batches every target defined in DIR and the folders below it. The test programs take larger
# batches: built unoptimised, a batch of theirs needs far less memory than one of the game's, and
# each batch compiles again the inline code of the game's headers its tests use (twice the batch
# costs about a fifth less than two batches).
function(varnel_unity_batches_in dir)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(tests_dir ${CMAKE_SOURCE_DIR}/tests)
  cmake_path(IS_PREFIX tests_dir ${dir} NORMALIZE in_tests)
  foreach(t IN LISTS targets)
    if(in_tests)
      varnel_unity_batches(${t} ${VARNEL_UNITY_TEST_BATCH})
    else()
      varnel_unity_batches(${t} ${VARNEL_UNITY_BATCH})
    endif()
  endforeach()
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    varnel_unity_batches_in(${d})
  endforeach()
endfunction()
