# The window-free tests: the tests of the rules, records, searches and
# computer players that need no shell, no room and no built data, built a
# second time into test programs of their own that link only the window-free
# libraries (the host and platform layers, the card model, every family's
# rules library and the tools' window-free game drivers). A sanitized build
# of just these is cheap enough for CI (scripts/ci-sanitize.sh); the normal
# suite runs the same tests in the family test programs.
#
# A test file is window-free when every project file it includes, however
# deep, is a test helper or a header-only file whose own includes are
# window-free, or a header beside a source of a window-free library. Each
# folder's such files make <folder's test program>_windowfree; their tests
# are named windowfree.<suite>.<test> and carry the label "window-free".

# The tools' libraries that play the games through the rules alone.
set(_wf_drivers blackjack_sim crazy_sim cribbage_sim euchre_sim pinochle_sim skat_sim pellor_spades_play)
set(_wf_libraries host kivplatform card_model)
get_property(_wf_families GLOBAL PROPERTY PELLOR_CARD_FAMILIES)
foreach(_family ${_wf_families})
  list(APPEND _wf_libraries card_${_family}_rules)
endforeach()
get_property(_wf_casino_families GLOBAL PROPERTY PELLOR_casino_FAMILIES)
foreach(_family ${_wf_casino_families})
  list(APPEND _wf_libraries casino_${_family}_rules)
endforeach()
foreach(_driver ${_wf_drivers})
  if(TARGET ${_driver})
    list(APPEND _wf_libraries ${_driver})
  endif()
endforeach()

# Every source file of those libraries, by absolute path.
set(_wf_sources "")
foreach(_library ${_wf_libraries})
  get_target_property(_srcs ${_library} SOURCES)
  get_target_property(_dir ${_library} SOURCE_DIR)
  foreach(_src ${_srcs})
    cmake_path(ABSOLUTE_PATH _src BASE_DIRECTORY ${_dir} NORMALIZE OUTPUT_VARIABLE _abs)
    list(APPEND _wf_sources ${_abs})
  endforeach()
endforeach()

# Sets out to TRUE when the file (absolute) is window-free. Answers are kept
# in global properties; a file met again while it is being checked counts as
# window-free (its other includes decide).
function(_wf_check file out)
  string(MD5 _key "${file}")
  get_property(_known GLOBAL PROPERTY _WF_${_key} SET)
  if(_known)
    get_property(_answer GLOBAL PROPERTY _WF_${_key})
    set(${out} ${_answer} PARENT_SCOPE)
    return()
  endif()
  set_property(GLOBAL PROPERTY _WF_${_key} TRUE)
  cmake_path(GET file PARENT_PATH _here)
  cmake_path(REMOVE_EXTENSION file LAST_ONLY OUTPUT_VARIABLE _stem)
  set(_answer TRUE)
  if(file MATCHES "\\.h$" AND NOT file MATCHES "^${CMAKE_SOURCE_DIR}/tests/")
    if(EXISTS ${_stem}.cpp)
      # Its code is linked from its library: fine only where that is one of
      # the window-free ones.
      if(NOT ${_stem}.cpp IN_LIST _wf_sources)
        set(_answer FALSE)
      endif()
      set_property(GLOBAL PROPERTY _WF_${_key} ${_answer})
      set(${out} ${_answer} PARENT_SCOPE)
      return()
    endif()
  endif()
  file(STRINGS ${file} _includes REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
  foreach(_line ${_includes})
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]+)\".*" "\\1" _name "${_line}")
    set(_found "")
    foreach(_base ${_here} ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/tests)
      if(EXISTS ${_base}/${_name})
        cmake_path(ABSOLUTE_PATH _name BASE_DIRECTORY ${_base} NORMALIZE OUTPUT_VARIABLE _found)
        break()
      endif()
    endforeach()
    # Generated headers (in the build tree) belong to the layers above.
    if(NOT _found)
      set(_answer FALSE)
      break()
    endif()
    _wf_check(${_found} _ok)
    if(NOT _ok)
      set(_answer FALSE)
      break()
    endif()
  endforeach()
  set_property(GLOBAL PROPERTY _WF_${_key} ${_answer})
  set(${out} ${_answer} PARENT_SCOPE)
endfunction()

add_custom_target(window_free_tests)
# The archive tests make their archives with the archive tool, and the bridge
# tables' test runs their generator: both window-free tools.
foreach(_tool pellor-pod pellor-bridgegen)
  if(TARGET ${_tool})
    add_dependencies(window_free_tests ${_tool})
  endif()
endforeach()

# The window-free test program of a test folder, when it has window-free
# files; extra arguments are linked too.
function(_wf_test_folder name folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  set(_picked "")
  foreach(_src ${_srcs})
    _wf_check(${_src} _ok)
    if(_ok)
      list(APPEND _picked ${_src})
    endif()
  endforeach()
  if(NOT _picked)
    return()
  endif()
  # A chosen few (PELLOR_WINDOW_FREE_PROGRAMS, CI's sanitizer part) link
  # only the layers under their own family, so nothing else is built.
  if(PELLOR_WINDOW_FREE_PROGRAMS)
    if(NOT name IN_LIST PELLOR_WINDOW_FREE_PROGRAMS)
      return()
    endif()
    set(_libraries host kivplatform card_model)
    string(REGEX MATCH "^(card|casino)_(.+)_tests$" _family_match ${name})
    if(_family_match)
      list(APPEND _libraries ${CMAKE_MATCH_1}_${CMAKE_MATCH_2}_rules)
      if(TARGET ${CMAKE_MATCH_2}_sim)
        list(APPEND _libraries ${CMAKE_MATCH_2}_sim)
      endif()
    endif()
  else()
    set(_libraries ${_wf_libraries})
  endif()
  add_executable(${name}_windowfree EXCLUDE_FROM_ALL ${_picked})
  # Compiled in groups as the normal test programs are (pellor_test_folder).
  if(PELLOR_UNITY_BUILD)
    set_target_properties(${name}_windowfree PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${PELLOR_UNITY_BATCH})
    target_compile_options(${name}_windowfree PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${name}_windowfree PRIVATE ${_libraries} ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name}_windowfree PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name}_windowfree PRIVATE PELLOR_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                             PELLOR_BIN_DIR="${PELLOR_BIN_DIR}")
  # Under the folder's program's own name, which a test may look for in what
  # it writes (the crash report names the program).
  set_target_properties(${name}_windowfree PROPERTIES OUTPUT_NAME ${name}
                        RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests/windowfree)
  # The platform layer names the product it runs in.
  target_sources(${name}_windowfree PRIVATE $<TARGET_OBJECTS:card_product>)
  gtest_discover_tests(${name}_windowfree TEST_PREFIX windowfree. DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS window-free ENVIRONMENT "ALSOFT_DRIVERS=null")
  add_dependencies(window_free_tests ${name}_windowfree)
endfunction()

_wf_test_folder(kivplatform_tests tests/kivlib/platform PkgConfig::PELLOR_VORBISENC)
_wf_test_folder(card_tests tests/card)
foreach(_family ${_wf_families})
  _wf_test_folder(card_${_family}_tests tests/card/${_family})
endforeach()
foreach(_family ${_wf_casino_families})
  _wf_test_folder(casino_${_family}_tests tests/casino/${_family})
endforeach()
