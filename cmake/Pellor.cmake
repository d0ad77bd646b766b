# One static library per source folder: every .cpp in the folder belongs to it,
# so adding a file never means editing a list here.
function(pellor_folder_library name folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT _srcs)
    set(_srcs ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${_srcs})
endfunction()

# One GoogleTest executable per test folder.
function(pellor_test_folder name folder)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${folder}/*.cpp)
  if(NOT _srcs)
    return()
  endif()
  add_executable(${name} ${_srcs})
  if(PELLOR_UNITY_BUILD)
    # A test program's files are compiled a few at a time as one unit, as
    # every target's are (CMAKE_UNITY_BUILD). In such a unit every file but
    # the first is an included one, so GCC would take each TEST_F's class
    # deriving from a fixture in its file's anonymous namespace for a
    # header's type leaking out; it cannot, as each file is only ever
    # compiled into its own program.
    target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  endif()
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_compile_definitions(${name} PRIVATE
    PELLOR_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    PELLOR_BIN_DIR="${PELLOR_BIN_DIR}")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/tests)
  # Sound tests play on OpenAL Soft's silent output. (The window tests choose
  # their own video driver: some need a real display under Xvfb.)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "ALSOFT_DRIVERS=null")
endfunction()

# One game family folder (Card/hearts/, casino/blackjack/ ...), as three
# targets, by folder whatever the files are called:
#   <root>_<family>_rules  the .cpp files directly in <Root>/<family>/: the
#                          window-free rules and computer players, on the
#                          platform layer and the card model only;
#   <root>_<family>_room   the files of <Root>/<family>/room/ (room, display,
#                          tutorial, game descriptor), on the card room;
#   <root>_<family>_tests  the tests in tests/<root>/<family>/.
# ROOT is the folder the family lies in (Card by default; <root> is it in
# lower case) and PROGRAM the one program that links its room library
# (pellor-card-games by default; NO_PROGRAM while that program is not built).
function(pellor_card_family family)
  cmake_parse_arguments(_arg "NO_PROGRAM" "ROOT;PROGRAM" "" ${ARGN})
  if(NOT _arg_ROOT)
    set(_arg_ROOT Card)
  endif()
  if(_arg_NO_PROGRAM)
    set(_arg_PROGRAM "")
  elseif(NOT _arg_PROGRAM)
    set(_arg_PROGRAM pellor-card-games)
  endif()
  string(TOLOWER ${_arg_ROOT} _root)
  # <Root>/<family>/*.cpp are the window-free rules and computer players
  # (they may use only the platform layer and the card model);
  # <Root>/<family>/room/ holds what needs the shell: the room, displays,
  # dialogs and the answers the rules ask of the program.
  set(_dir ${CMAKE_SOURCE_DIR}/${_arg_ROOT}/${family})
  file(GLOB _rules CONFIGURE_DEPENDS ${_dir}/*.cpp)
  file(GLOB _room CONFIGURE_DEPENDS ${_dir}/room/*.cpp)
  if(NOT _rules)
    set(_rules ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  if(NOT _room)
    set(_room ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${_root}_${family}_rules STATIC ${_rules})
  target_link_libraries(${_root}_${family}_rules PUBLIC kivplatform card_model)
  add_library(${_root}_${family}_room STATIC ${_room})
  target_link_libraries(${_root}_${family}_room PUBLIC ${_root}_${family}_rules card_room)
  # Only the program links the games: editing one relinks its own libraries,
  # its tests and the program, and nothing else.
  if(_arg_PROGRAM)
    target_link_libraries(${_arg_PROGRAM} PRIVATE ${_root}_${family}_room)
  endif()
  # The test program is made with the others (tests/CMakeLists.txt).
  if(_root STREQUAL card)
    set_property(GLOBAL APPEND PROPERTY PELLOR_CARD_FAMILIES ${family})
  else()
    set_property(GLOBAL APPEND PROPERTY PELLOR_${_arg_ROOT}_FAMILIES ${family})
  endif()
endfunction()

# The game table, Card/cardgamelist.h (see there): one
# "family:number:simGames:simSeconds" entry per line, game and rules-only
# lines alike, in the file's order.
# A change to the table runs CMake again.
function(pellor_card_game_table out)
  set(_file ${CMAKE_SOURCE_DIR}/Card/cardgamelist.h)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_file})
  file(STRINGS ${_file} _lines REGEX "^PELLOR_CARD_(GAME|RULES)\\(")
  set(_games "")
  foreach(_line ${_lines})
    if(NOT _line MATCHES "^PELLOR_CARD_(GAME|RULES)\\(([a-z0-9_]+), *([0-9]+), *([0-9]+), *([0-9]+)\\)$")
      message(FATAL_ERROR "Card/cardgamelist.h: a line not in the table's form: ${_line}")
    endif()
    list(APPEND _games "${CMAKE_MATCH_2}:${CMAKE_MATCH_3}:${CMAKE_MATCH_4}:${CMAKE_MATCH_5}")
  endforeach()
  set(${out} ${_games} PARENT_SCOPE)
endfunction()
