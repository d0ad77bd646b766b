# Selvo Solitaire's data tree beside the program in bin/: the image packs
# "800x600/INTERFACE" (the glyph sheets) and "800x600/GAME" (cards, places,
# pile numbers, the effects' pictures), the particle effects of
# "800x600/PARTICLES", the dictionary "DICTIONARY/Data0.dat", the effects
# "SOUNDS/0.ogg" ... "35.ogg" and the tunes "OGG/0.ogg" ... "4.ogg". Made by
# the card games' tools and selvo-pack / selvo-tool from data/selvo/, then
# read back by "selvo-tool check" with the program's own readers.
set(_src ${CMAKE_CURRENT_LIST_DIR})
set(_work ${CMAKE_BINARY_DIR}/data/selvo)
set(_bin ${PELLOR_BIN_DIR})

# Packs the pictures a manifest of data/selvo/pictures lists, found beside
# its copy in the work folder, into bin/800x600/<PACK>.
function(_selvo_pack pack manifest work)
  configure_file(${_src}/pictures/${manifest} ${work}/${manifest} COPYONLY)
  add_custom_command(
    OUTPUT ${_bin}/800x600/${pack}/bmst.bin
    COMMAND selvo-pack build ${work}/${manifest} ${_bin}/800x600/${pack}
    DEPENDS selvo-pack ${work}/${manifest} ${ARGN}
    COMMENT "Packing 800x600/${pack}"
    VERBATIM)
endfunction()
# Draws the pictures of a recipe file with pellor-imagegen --png into the
# folder; the list of their PNG files goes to out_var.
function(_selvo_draw recipes folder label out_var)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${recipes})
  file(STRINGS ${recipes} _lines REGEX "^[A-Za-z_0-9]+[ \t]")
  set(_pictures "")
  foreach(_line ${_lines})
    string(REGEX MATCH "^[A-Za-z_0-9]+" _name "${_line}")
    list(APPEND _pictures ${folder}/${_name}.png)
  endforeach()
  add_custom_command(
    OUTPUT ${_pictures}
    COMMAND pellor-imagegen --png -j 2 ${folder} ${recipes}
    DEPENDS pellor-imagegen ${recipes}
    COMMENT "Drawing Selvo Solitaire's ${label}"
    VERBATIM)
  set(${out_var} ${_pictures} PARENT_SCOPE)
endfunction()
file(MAKE_DIRECTORY ${_work}/game ${_work}/interface ${_bin}/800x600/GAME ${_bin}/800x600/INTERFACE
     ${_bin}/800x600/PARTICLES ${_bin}/DICTIONARY ${_bin}/SOUNDS ${_bin}/OGG)

# The game pack: our own pictures, the card faces cut from the card games'
# rendered sheet, packed in the manifest's order.
_selvo_draw(${_src}/pictures/game.txt ${_work}/game pictures _game_pictures)
set(_selvo_faces "")
foreach(_n RANGE 1 52)
  list(APPEND _selvo_faces ${_work}/game/CARD_SUITE_${_n}.png)
endforeach()
add_custom_command(
  OUTPUT ${_selvo_faces}
  COMMAND pellor-cardfaces selvo ${CMAKE_BINARY_DIR}/data/card-games/cardfaces/sheet.png ${_work}/game
  DEPENDS pellor-cardfaces ${CMAKE_BINARY_DIR}/data/card-games/cardfaces/sheet.png
  COMMENT "Cutting Selvo Solitaire's card faces"
  VERBATIM)
_selvo_pack(GAME game.pack ${_work}/game ${_game_pictures} ${_selvo_faces})

# The interface pack: the font set's glyph sheets.
set(_font_recipe ${_src}/fonts/fonts.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_font_recipe})
file(STRINGS ${_font_recipe} _font_lines REGEX "^selvo[ \t]")
set(_sheets "")
set(_sheet_faces "")
foreach(_line ${_font_lines})
  string(REGEX MATCH "^selvo[ \t]+([^ \t]+)[ \t]+([^ \t]+)" _ "${_line}")
  list(APPEND _sheets ${_work}/interface/${CMAKE_MATCH_1}.png)
  list(APPEND _sheet_faces ${PELLOR_DEJAVU_DIR}/${CMAKE_MATCH_2})
endforeach()
list(REMOVE_DUPLICATES _sheet_faces)
add_custom_command(
  OUTPUT ${_sheets}
  COMMAND pellor-fontgen ${_font_recipe} ${PELLOR_DEJAVU_DIR} ${_work}/interface
  DEPENDS pellor-fontgen ${_font_recipe} ${_sheet_faces}
  COMMENT "Making Selvo Solitaire's glyph sheets"
  VERBATIM)

# The dialogs' pictures, packed after the glyph sheets.
_selvo_draw(${_src}/pictures/interface.txt ${_work}/interface "dialog pictures" _ui_pictures)
_selvo_pack(INTERFACE interface.pack ${_work}/interface ${_sheets} ${_ui_pictures})

# The house shop's pack "800x600/SELVO_HOUSE": each element of the house in
# its bought and chosen looks with its shop tile, the people, the category
# and bonus game tiles; beside it the element file, scrambled as the dialogs.
file(MAKE_DIRECTORY ${_work}/house ${_bin}/800x600/SELVO_HOUSE)
_selvo_draw(${_src}/pictures/house.txt ${_work}/house house _house_pictures)
_selvo_pack(SELVO_HOUSE house.pack ${_work}/house ${_house_pictures})
add_custom_command(
  OUTPUT ${_bin}/800x600/SELVO_HOUSE/selvo_house.cfg
  COMMAND selvo-tool scramble dialog ${_src}/house/selvo_house.cfg ${_bin}/800x600/SELVO_HOUSE/selvo_house.cfg
  DEPENDS selvo-tool ${_src}/house/selvo_house.cfg
  COMMENT "Scrambling Selvo Solitaire's house elements"
  VERBATIM)

# The dialogs' background pictures, one data file each (TGA_n, JPM_n and
# JPEG_n of backgrounds.txt become "800x600/INTERFACE/Data<n>.dat"), and the
# dialog files, scrambled.
set(_ui_tree "")
# The pictures of one recipe file, each its own "Data<n>.dat" of the folder.
function(_selvo_single_pictures _recipes _label _folder)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_recipes})
  file(STRINGS ${_recipes} _bg_lines REGEX "^(TGA|JPM|JPEG)_[0-9]+[ \t]")
  file(MAKE_DIRECTORY ${_work}/${_label})
  set(_bg_pictures "")
  set(_tree ${_ui_tree})
  foreach(_line ${_bg_lines})
    string(REGEX MATCH "^(TGA|JPM|JPEG)_([0-9]+)" _name "${_line}")
    string(TOLOWER ${CMAKE_MATCH_1} _kind)
    set(_number ${CMAKE_MATCH_2})
    list(APPEND _bg_pictures ${_work}/${_label}/${_name}.png)
    add_custom_command(
      OUTPUT ${_folder}/Data${_number}.dat
      COMMAND selvo-pack file ${_kind} ${_work}/${_label}/${_name}.png ${_folder}/Data${_number}.dat
      DEPENDS selvo-pack ${_work}/${_label}/${_name}.png
      COMMENT "Writing Selvo Solitaire's ${_label} picture ${_number}"
      VERBATIM)
    list(APPEND _tree ${_folder}/Data${_number}.dat)
  endforeach()
  add_custom_command(
    OUTPUT ${_bg_pictures}
    COMMAND pellor-imagegen --png -j 2 ${_work}/${_label} ${_recipes}
    DEPENDS pellor-imagegen ${_recipes}
    COMMENT "Drawing Selvo Solitaire's ${_label}"
    VERBATIM)
  set(_ui_tree ${_tree} PARENT_SCOPE)
endfunction()
_selvo_single_pictures(${_src}/pictures/backgrounds.txt backgrounds ${_bin}/800x600/INTERFACE)
# The logos of the start, beside the interface folder.
_selvo_single_pictures(${_src}/pictures/logos.txt logos ${_bin}/800x600)
file(GLOB _dialog_sources CONFIGURE_DEPENDS ${_src}/dialogs/*.cfg)
foreach(_file ${_dialog_sources})
  get_filename_component(_name ${_file} NAME)
  add_custom_command(
    OUTPUT ${_bin}/800x600/INTERFACE/${_name}
    COMMAND selvo-tool scramble dialog ${_file} ${_bin}/800x600/INTERFACE/${_name}
    DEPENDS selvo-tool ${_file}
    COMMENT "Scrambling Selvo Solitaire's dialog ${_name}"
    VERBATIM)
  list(APPEND _ui_tree ${_bin}/800x600/INTERFACE/${_name})
endforeach()

# Particle effects and the dictionary, checked and scrambled.
file(GLOB _effect_sources CONFIGURE_DEPENDS ${_src}/particles/*.lij)
set(_effects "")
foreach(_file ${_effect_sources})
  get_filename_component(_name ${_file} NAME)
  list(APPEND _effects ${_bin}/800x600/PARTICLES/${_name})
endforeach()
add_custom_command(
  OUTPUT ${_effects}
  COMMAND selvo-tool effects build ${_bin}/800x600/PARTICLES ${_effect_sources}
  DEPENDS selvo-tool ${_effect_sources}
  COMMENT "Scrambling Selvo Solitaire's particle effects"
  VERBATIM)
file(GLOB _dictionary_sources CONFIGURE_DEPENDS ${_src}/dictionary/*.txt)
add_custom_command(
  OUTPUT ${_bin}/DICTIONARY/Data0.dat
  COMMAND selvo-tool dict build ${_bin}/DICTIONARY/Data0.dat ${_dictionary_sources}
  DEPENDS selvo-tool ${_dictionary_sources}
  COMMENT "Making Selvo Solitaire's dictionary"
  VERBATIM)

# Sounds and tunes, one command per tune so that they are made side by side.
set(_effects_recipes ${_src}/sounds/effects.txt)
set(_songs_recipes ${_src}/sounds/songs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_effects_recipes} ${_songs_recipes})
_pellor_recipe_numbers(${_effects_recipes} _numbers)
set(_sounds "")
foreach(_n ${_numbers})
  list(APPEND _sounds ${_bin}/SOUNDS/${_n}.ogg)
endforeach()
add_custom_command(
  OUTPUT ${_sounds}
  COMMAND pellor-soundgen effects ${_effects_recipes} ${_bin}/SOUNDS
  DEPENDS pellor-soundgen ${_effects_recipes}
  COMMENT "Making Selvo Solitaire's sound effects"
  VERBATIM)
_pellor_recipe_numbers(${_songs_recipes} _numbers)
set(_tunes "")
foreach(_n ${_numbers})
  add_custom_command(
    OUTPUT ${_bin}/OGG/${_n}.ogg
    COMMAND pellor-soundgen song ${_songs_recipes} ${_bin}/OGG ${_n}
    DEPENDS pellor-soundgen ${_songs_recipes}
    COMMENT "Making Selvo Solitaire's tune ${_n}"
    VERBATIM)
  list(APPEND _tunes ${_bin}/OGG/${_n}.ogg)
endforeach()

# The help pages come from game.cmake, included before this file.
set(_tree ${_bin}/800x600/GAME/bmst.bin ${_bin}/800x600/INTERFACE/bmst.bin ${_effects}
          ${_bin}/800x600/SELVO_HOUSE/bmst.bin ${_bin}/800x600/SELVO_HOUSE/selvo_house.cfg
          ${_bin}/DICTIONARY/Data0.dat ${_sounds} ${_tunes} ${_ui_tree} ${_page_outputs})
add_custom_command(
  OUTPUT ${_work}/checked.stamp
  COMMAND selvo-tool check ${_bin}
  COMMAND ${CMAKE_COMMAND} -E touch ${_work}/checked.stamp
  DEPENDS selvo-tool ${_tree}
  COMMENT "Checking Selvo Solitaire's data"
  VERBATIM)
add_custom_target(selvo_data ALL DEPENDS ${_work}/checked.stamp)
