# Unity builds: the C++ sources of each target are batched, folder by folder, into a few large
# translation units, so the same headers are parsed once per batch instead of once per file.
#
# Because a batch is one translation unit, a file-local name (anonymous namespace, `static`, a
# namespace-scope constant) must be unique across the whole target; see quorant/ClassRegistry.hpp
# for the registration macros that keep the per-class boilerplate from clashing.
#
# The batches are written here rather than by CMake's UNITY_BUILD, for two reasons:
# - Each batch includes its files by a path relative to itself, so two clones of the project at
#   different paths write the same batches, and the compiler cache (whose base_dir turns the
#   command line's absolute paths into relative ones) serves one clone's batches to the other.
#   CMake's own batches name every file by its absolute path, and never hit across clones.
# - Batches are cut by an estimate of their compile cost, not by a count of files: one batch of
#   large test files took several times as long as its neighbours and made the serial tail of the
#   build on few cores.
#
# A batch holds files of one folder of one target. A file stays out of every batch when it has
# SKIP_UNITY_BUILD_INCLUSION set, or flags, definitions or include folders of its own (in a batch
# they would apply to its neighbours, or be lost).
#
# The cost estimate of a batch is the size of its own files, times a weight, plus the size of the
# project's headers they include, directly or not, each counted once per batch (a batch parses a
# header once). The test programs' weight is measured: over 60 batches of test_game (compiled
# both ways, old count-cut and these), CPU time fitted 0.12 s per kB of own files plus 0.019 s per
# kB of headers (r² 0.85), a weight of 6. The game's and the engine's code is optimised, so its own
# files weigh more; its weight, 60, is an estimate (it cuts them into batches of about even size):
# wall times under a loaded machine's compile slots did not say more. Each target gets about as
# many batches as folder batches of VARNEL_UNITY_BATCH files (VARNEL_UNITY_TEST_BATCH for the test
# programs) would give, and the folders share them out by cost. With VARNEL_UNITY_REPORT on, the
# configure step prints every batch with its estimate.

option(VARNEL_UNITY_REPORT "Print each unity batch with its estimated cost when configuring" OFF)

# Costs are in bytes of the project's headers: a byte of a batch's own files costs as much as this
# many.
set(VARNEL_UNITY_OWN_WEIGHT 60)
set(VARNEL_UNITY_TEST_OWN_WEIGHT 6)

# Sets VAR (in the caller) to the project headers FILE includes with quotes, resolved against its
# own folder and the project's include roots. Remembered per file for the whole configure run.
macro(_varnel_unity_direct_includes file var)
  if(NOT DEFINED "_vu_inc_${file}")
    file(STRINGS "${file}" _vu_lines REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    set(_vu_this "${file}")
    cmake_path(GET _vu_this PARENT_PATH _vu_here)
    set(_vu_found "")
    foreach(_vu_line IN LISTS _vu_lines)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _vu_name "${_vu_line}")
      foreach(_vu_root IN ITEMS "${_vu_here}" ${_vu_roots})
        if(EXISTS "${_vu_root}/${_vu_name}" AND NOT IS_DIRECTORY "${_vu_root}/${_vu_name}")
          cmake_path(SET _vu_path NORMALIZE "${_vu_root}/${_vu_name}")
          list(APPEND _vu_found "${_vu_path}")
          break()
        endif()
      endforeach()
    endforeach()
    set("_vu_inc_${file}" "${_vu_found}")
  endif()
  set(${var} "${_vu_inc_${file}}")
endmacro()

# Adds to VAR (in the caller) the bytes of the project headers the files in FILES include, directly
# or not, that batch STAMP has not counted yet, and marks them counted.
macro(_varnel_unity_header_cost stamp files var)
  set(_vu_stack "")
  foreach(_vu_f IN LISTS ${files})
    _varnel_unity_direct_includes("${_vu_f}" _vu_direct)
    list(APPEND _vu_stack ${_vu_direct})
  endforeach()
  while(_vu_stack)
    list(POP_BACK _vu_stack _vu_h)
    if(NOT "${_vu_seen_${_vu_h}}" STREQUAL "${stamp}")
      set("_vu_seen_${_vu_h}" "${stamp}")
      if(NOT DEFINED "_vu_size_${_vu_h}")
        file(SIZE "${_vu_h}" "_vu_size_${_vu_h}")
      endif()
      math(EXPR ${var} "${${var}} + ${_vu_size_${_vu_h}}")
      _varnel_unity_direct_includes("${_vu_h}" _vu_direct)
      list(APPEND _vu_stack ${_vu_direct})
    endif()
  endwhile()
endmacro()

# The number of batches folders with own sizes OWN_n and header costs HEAD_n take at a cost cap of
# CAP: each folder the fewest whose share of its own files plus its headers fit under the cap.
macro(_varnel_unity_count cap var)
  set(${var} 0)
  foreach(_vu_i RANGE ${_vu_last_folder})
    math(EXPR _vu_room "${cap} - ${_vu_head_${_vu_i}}")
    if(_vu_room LESS_EQUAL 0)
      set(_vu_k ${_vu_files_${_vu_i}})
    else()
      math(EXPR _vu_k "(${_vu_own_${_vu_i}} + ${_vu_room} - 1) / ${_vu_room}")
      if(_vu_k GREATER _vu_files_${_vu_i})
        set(_vu_k ${_vu_files_${_vu_i}})
      endif()
    endif()
    if(_vu_k LESS 1)
      set(_vu_k 1)
    endif()
    set(_vu_batches_${_vu_i} ${_vu_k})
    math(EXPR ${var} "${${var}} + ${_vu_k}")
  endforeach()
endmacro()

# Batches the C++ sources of TARGET, aiming at as many batches as folder batches of SIZE files,
# with its own files weighing WEIGHT.
macro(_varnel_unity_target target size weight)
  get_target_property(_vu_type ${target} TYPE)
  get_target_property(_vu_imported ${target} IMPORTED)
  if(_vu_type MATCHES "^(STATIC_LIBRARY|SHARED_LIBRARY|OBJECT_LIBRARY|MODULE_LIBRARY|EXECUTABLE)$"
     AND NOT _vu_imported)
    get_target_property(_vu_sources ${target} SOURCES)
    get_target_property(_vu_source_dir ${target} SOURCE_DIR)
    get_target_property(_vu_binary_dir ${target} BINARY_DIR)
    set(_vu_keep "")
    set(_vu_cxx "")
    foreach(_vu_src IN LISTS _vu_sources)
      set(_vu_alone ON)
      if(_vu_src MATCHES "\\.(cpp|cc|cxx)$" AND NOT _vu_src MATCHES "^\\$<")
        cmake_path(ABSOLUTE_PATH _vu_src BASE_DIRECTORY ${_vu_source_dir} NORMALIZE OUTPUT_VARIABLE _vu_abs)
        set(_vu_alone OFF)
        foreach(_vu_prop SKIP_UNITY_BUILD_INCLUSION COMPILE_OPTIONS COMPILE_DEFINITIONS COMPILE_FLAGS
                         INCLUDE_DIRECTORIES GENERATED HEADER_FILE_ONLY)
          get_source_file_property(_vu_value ${_vu_abs} TARGET_DIRECTORY ${target} ${_vu_prop})
          if(_vu_value)
            set(_vu_alone ON)
          endif()
        endforeach()
      endif()
      if(_vu_alone)
        list(APPEND _vu_keep "${_vu_src}")
      else()
        list(APPEND _vu_cxx "${_vu_abs}")
      endif()
    endforeach()
    list(LENGTH _vu_cxx _vu_count)
    if(_vu_count GREATER 1)
      list(SORT _vu_cxx)
      # Folders, in order, with their files, the bytes of their own files and of their headers.
      set(_vu_folder "")
      set(_vu_last_folder -1)
      set(_vu_target_goal 0)
      foreach(_vu_src IN LISTS _vu_cxx)
        cmake_path(GET _vu_src PARENT_PATH _vu_dir)
        if(NOT _vu_dir STREQUAL _vu_folder)
          set(_vu_folder "${_vu_dir}")
          math(EXPR _vu_last_folder "${_vu_last_folder} + 1")
          set(_vu_dir_${_vu_last_folder} "${_vu_dir}")
          set(_vu_list_${_vu_last_folder} "")
          set(_vu_own_${_vu_last_folder} 0)
          set(_vu_files_${_vu_last_folder} 0)
        endif()
        file(SIZE "${_vu_src}" _vu_size)
        math(EXPR _vu_size "${_vu_size} * ${weight}")
        set("_vu_cost_${_vu_src}" ${_vu_size})
        list(APPEND _vu_list_${_vu_last_folder} "${_vu_src}")
        math(EXPR _vu_own_${_vu_last_folder} "${_vu_own_${_vu_last_folder}} + ${_vu_size}")
        math(EXPR _vu_files_${_vu_last_folder} "${_vu_files_${_vu_last_folder}} + 1")
      endforeach()
      set(_vu_max_head 0)
      foreach(_vu_i RANGE ${_vu_last_folder})
        math(EXPR _vu_goal "(${_vu_files_${_vu_i}} + ${size} - 1) / ${size}")
        math(EXPR _vu_target_goal "${_vu_target_goal} + ${_vu_goal}")
        # A folder's batches each parse about the headers of the whole folder.
        set(_vu_head_${_vu_i} 0)
        math(EXPR _vu_stamp_n "${_vu_stamp_n} + 1")
        _varnel_unity_header_cost("s${_vu_stamp_n}" _vu_list_${_vu_i} _vu_head_${_vu_i})
        if(_vu_head_${_vu_i} GREATER _vu_max_head)
          set(_vu_max_head ${_vu_head_${_vu_i}})
        endif()
      endforeach()
      # The smallest cost cap that needs no more batches than the goal.
      math(EXPR _vu_lo "${_vu_max_head}")
      set(_vu_hi 1)
      foreach(_vu_i RANGE ${_vu_last_folder})
        math(EXPR _vu_hi "${_vu_hi} + ${_vu_own_${_vu_i}} + ${_vu_head_${_vu_i}}")
      endforeach()
      while(_vu_hi GREATER _vu_lo)
        math(EXPR _vu_mid "(${_vu_lo} + ${_vu_hi}) / 2")
        _varnel_unity_count(${_vu_mid} _vu_n)
        if(_vu_n GREATER _vu_target_goal)
          math(EXPR _vu_lo "${_vu_mid} + 1")
        else()
          set(_vu_hi ${_vu_mid})
        endif()
      endwhile()
      _varnel_unity_count(${_vu_hi} _vu_n)
      # Each folder's files, in order, are cut into its batches at even shares of its own bytes.
      set(_vu_out_dir "${_vu_binary_dir}/unity/${target}")
      file(MAKE_DIRECTORY "${_vu_out_dir}")
      set(_vu_written "")
      foreach(_vu_i RANGE ${_vu_last_folder})
        cmake_path(RELATIVE_PATH _vu_dir_${_vu_i} BASE_DIRECTORY ${_vu_source_dir} OUTPUT_VARIABLE _vu_name)
        string(REGEX REPLACE "[^A-Za-z0-9]+" "_" _vu_name "${_vu_name}")
        if(_vu_name STREQUAL "" OR _vu_name STREQUAL "_")
          set(_vu_name "top")
        endif()
        set(_vu_k ${_vu_batches_${_vu_i}})
        set(_vu_j 1)
        set(_vu_cum 0)
        set(_vu_batch "")
        list(LENGTH _vu_list_${_vu_i} _vu_left)
        foreach(_vu_src IN LISTS _vu_list_${_vu_i})
          set(_vu_size ${_vu_cost_${_vu_src}})
          # Close the batch before this file when that leaves it nearer its share than taking the
          # file would, or when the files left are just enough for the batches left.
          if(_vu_batch AND _vu_j LESS _vu_k)
            math(EXPR _vu_share "${_vu_own_${_vu_i}} * ${_vu_j} / ${_vu_k}")
            math(EXPR _vu_under "${_vu_share} - ${_vu_cum}")
            math(EXPR _vu_over "${_vu_cum} + ${_vu_size} - ${_vu_share}")
            math(EXPR _vu_need "${_vu_k} - ${_vu_j}")
            if((_vu_over GREATER 0 AND _vu_over GREATER _vu_under) OR _vu_left LESS_EQUAL _vu_need)
              set(_vu_batch_${_vu_i}_${_vu_j} "${_vu_batch}")
              math(EXPR _vu_j "${_vu_j} + 1")
              set(_vu_batch "")
            endif()
          endif()
          list(APPEND _vu_batch "${_vu_src}")
          math(EXPR _vu_cum "${_vu_cum} + ${_vu_size}")
          math(EXPR _vu_left "${_vu_left} - 1")
        endforeach()
        set(_vu_batch_${_vu_i}_${_vu_j} "${_vu_batch}")
        foreach(_vu_b RANGE 1 ${_vu_j})
          set(_vu_files "${_vu_batch_${_vu_i}_${_vu_b}}")
          list(LENGTH _vu_files _vu_nfiles)
          if(_vu_nfiles EQUAL 1)
            # A batch of one is the file itself.
            list(APPEND _vu_keep "${_vu_files}")
          else()
            set(_vu_file "${_vu_out_dir}/${_vu_name}_${_vu_b}.cpp")
            set(_vu_text "// Written by cmake/Unity.cmake: a batch of ${target}.\n")
            set(_vu_own 0)
            foreach(_vu_src IN LISTS _vu_files)
              cmake_path(RELATIVE_PATH _vu_src BASE_DIRECTORY "${_vu_out_dir}" OUTPUT_VARIABLE _vu_rel)
              string(APPEND _vu_text "#include \"${_vu_rel}\"\n")
              math(EXPR _vu_own "${_vu_own} + ${_vu_cost_${_vu_src}}")
            endforeach()
            # Rewritten only when it changes, so configuring again rebuilds nothing by itself.
            set(_vu_old "")
            if(EXISTS "${_vu_file}")
              file(READ "${_vu_file}" _vu_old)
            endif()
            if(NOT _vu_old STREQUAL _vu_text)
              file(WRITE "${_vu_file}" "${_vu_text}")
            endif()
            list(APPEND _vu_keep "${_vu_file}")
            list(APPEND _vu_written "${_vu_file}")
            if(VARNEL_UNITY_REPORT)
              set(_vu_head 0)
              math(EXPR _vu_stamp_n "${_vu_stamp_n} + 1")
              _varnel_unity_header_cost("s${_vu_stamp_n}" _vu_files _vu_head)
              math(EXPR _vu_est "(${_vu_own} + ${_vu_head}) / 1000")
              math(EXPR _vu_own "${_vu_own} / ${weight} / 1000")
              math(EXPR _vu_head "${_vu_head} / 1000")
              message(STATUS "unity ${target} ${_vu_name}_${_vu_b}: ${_vu_nfiles} files, "
                             "${_vu_own} kB own + ${_vu_head} kB headers: cost ${_vu_est}")
            endif()
          endif()
        endforeach()
      endforeach()
      # Batches left from an earlier configure would only confuse a reader of the build tree.
      file(GLOB _vu_stale "${_vu_out_dir}/*.cpp")
      foreach(_vu_file IN LISTS _vu_stale)
        if(NOT _vu_file IN_LIST _vu_written)
          file(REMOVE "${_vu_file}")
        endif()
      endforeach()
      set_property(TARGET ${target} PROPERTY SOURCES ${_vu_keep})
      if(VARNEL_UNITY_REPORT)
        message(STATUS "unity ${target}: ${_vu_n} batches (goal ${_vu_target_goal}), cap ${_vu_hi} bytes")
      endif()
      # In a batch every file but the first counts as included, so GCC would report a test fixture
      # in an anonymous namespace as if a header had defined it; built file by file it says nothing.
      if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
      endif()
    endif()
  endif()
endmacro()

# Appends to VAR every target defined in DIR and the folders below it.
function(_varnel_unity_targets dir var)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  set(all ${${var}} ${targets})
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(d IN LISTS subdirs)
    _varnel_unity_targets(${d} all)
  endforeach()
  set(${var} ${all} PARENT_SCOPE)
endfunction()

# Batches every target defined in DIR and the folders below it. The test programs take larger
# batches: built unoptimised, a batch of theirs needs far less memory than one of the game's, and
# each batch compiles again the inline code of the game's headers its tests use (twice the batch
# costs about a fifth less than two batches). One function scope for all of them, so that each
# header is read once.
function(varnel_unity_batches_in dir)
  set(_vu_roots ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tools/assetgen
                ${CMAKE_BINARY_DIR}/generated)
  set(_vu_stamp_n 0)
  set(tests_dir ${CMAKE_SOURCE_DIR}/tests)
  _varnel_unity_targets(${dir} targets)
  foreach(t IN LISTS targets)
    get_target_property(t_dir ${t} SOURCE_DIR)
    cmake_path(IS_PREFIX tests_dir ${t_dir} NORMALIZE in_tests)
    if(in_tests)
      _varnel_unity_target(${t} ${VARNEL_UNITY_TEST_BATCH} ${VARNEL_UNITY_TEST_OWN_WEIGHT})
    else()
      _varnel_unity_target(${t} ${VARNEL_UNITY_BATCH} ${VARNEL_UNITY_OWN_WEIGHT})
    endif()
  endforeach()
endfunction()
