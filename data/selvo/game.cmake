# Selvo Solitaire's game content beside the program in bin/: the game file
# "800x600/Game/Game.cfg" and the level tunes "800x600/TUNES/Tune%04d.cfg"
# (scrambled as settings), the ruleset "DICTIONARY/ruleset.cfg" and its rules
# pages "800x600/HELP/*.hlp" (scrambled as a ruleset and as pages), and the
# game patterns: every source shipped as
# "800x600/SCRIPTS/Data%d.dat" (the bases 2001 to 2004 that the levels
# insert, the 100 levels and the ten bonus games), and each level and bonus
# game compiled by the game's own reader and writer into
# "800x600/SCRIPTS/Script%04d.bin". A source that does not compile stops the
# build; the pattern debug logs stay in the build's work folder.
set(_game_src ${CMAKE_CURRENT_LIST_DIR})
set(_game_work ${CMAKE_BINARY_DIR}/data/selvo/patterns)
set(_game_bin ${PELLOR_BIN_DIR}/800x600)
file(MAKE_DIRECTORY ${_game_work} ${_game_bin}/Game ${_game_bin}/TUNES ${_game_bin}/SCRIPTS ${_game_bin}/HELP
     ${PELLOR_BIN_DIR}/DICTIONARY)

# Scrambles every file of a source folder matching a pattern into a folder
# of bin/, one command for them all; the outputs go into the variable out.
function(_selvo_scramble_all kind pattern folder comment out)
  file(GLOB _sources CONFIGURE_DEPENDS ${pattern})
  set(_outputs "")
  set(_commands "")
  foreach(_source ${_sources})
    get_filename_component(_name ${_source} NAME)
    list(APPEND _outputs ${folder}/${_name})
    list(APPEND _commands COMMAND selvo-tool scramble ${kind} ${_source} ${folder}/${_name})
  endforeach()
  add_custom_command(OUTPUT ${_outputs} ${_commands} DEPENDS selvo-tool ${_sources} COMMENT "${comment}" VERBATIM)
  set(${out} ${_outputs} PARENT_SCOPE)
endfunction()
_selvo_scramble_all(settings ${_game_src}/game/Game.cfg ${_game_bin}/Game "Scrambling Selvo Solitaire's game file"
                    _game_file)
_selvo_scramble_all(ruleset ${_game_src}/game/ruleset.cfg ${PELLOR_BIN_DIR}/DICTIONARY
                    "Scrambling Selvo Solitaire's ruleset" _ruleset)
_selvo_scramble_all(page ${_game_src}/pages/*.hlp ${_game_bin}/HELP "Scrambling Selvo Solitaire's rules pages"
                    _page_outputs)
_selvo_scramble_all(settings ${_game_src}/tunes/Tune*.cfg ${_game_bin}/TUNES "Scrambling Selvo Solitaire's level tunes"
                    _tune_outputs)

# Every source is copied first, so that a level finds the base it inserts
# beside it; then the levels and bonus games are compiled.
file(GLOB _pattern_sources CONFIGURE_DEPENDS ${_game_src}/patterns/Data*.dat)
set(_pattern_copies "")
set(_compiled "")
set(_compile_commands "")
foreach(_source ${_pattern_sources})
  get_filename_component(_name ${_source} NAME)
  list(APPEND _pattern_copies ${_game_bin}/SCRIPTS/${_name})
  string(REGEX MATCH "[0-9]+" _number "${_name}")
  if(_number LESS 2000)
    string(LENGTH "${_number}" _digits)
    set(_padded "${_number}")
    while(_digits LESS 4)
      set(_padded "0${_padded}")
      math(EXPR _digits "${_digits} + 1")
    endwhile()
    list(APPEND _compiled ${_game_bin}/SCRIPTS/Script${_padded}.bin)
    list(APPEND _compile_commands COMMAND selvo-tool patc ${_game_bin}/SCRIPTS/${_name}
         ${_game_bin}/SCRIPTS/Script${_padded}.bin --log ${_game_work}/Debug${_padded}.html)
  endif()
endforeach()
add_custom_command(
  OUTPUT ${_pattern_copies}
  COMMAND ${CMAKE_COMMAND} -E copy_if_different ${_pattern_sources} ${_game_bin}/SCRIPTS
  DEPENDS ${_pattern_sources}
  COMMENT "Copying Selvo Solitaire's pattern sources"
  VERBATIM)
add_custom_command(
  OUTPUT ${_compiled}
  ${_compile_commands}
  DEPENDS selvo-tool ${_pattern_copies}
  COMMENT "Compiling Selvo Solitaire's levels"
  VERBATIM)

add_custom_target(selvo_game_data ALL DEPENDS ${_game_file} ${_ruleset} ${_tune_outputs} ${_compiled} ${_page_outputs})
