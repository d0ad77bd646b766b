# Pellor Casino's songs: data/casino/sounds/songs.txt, made by pellor-soundgen
# into bin/streams/<number>.ogg (the casino streams its music from there),
# one command per song so that they are made side by side.
set(_casino_songs ${CMAKE_CURRENT_LIST_DIR}/sounds/songs.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_casino_songs})
pellor_songs(${_casino_songs} ${PELLOR_CASINO_STREAMS} pellor_casino_music)
