# The casino's help: its pages join the card games' in bin/help/, beside
# their stylesheet, where the Help menu opens "help/casino.html" (the text of
# SID_CASINO_HELPFILE); the "help" folder is installed whole.
pellor_help_pages(casino_help ${CMAKE_CURRENT_LIST_DIR}/help)
