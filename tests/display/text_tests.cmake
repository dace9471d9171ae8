vandrel_unit_test(text_tests LIBS vandrel_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/ansi_text_model_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/color_flash_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glob_match_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/link_finder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_painter_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_frame_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_grid_size_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/scrollback_limit_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_store_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_store_utf8_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_chars_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/glyph_table_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_search_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/text_view_test.cpp
)

# The log export (HTML and plain text) from the run record.
vandrel_unit_test(text_export_tests LIBS vandrel_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/text_export_test.cpp
)
target_compile_definitions(text_export_tests PRIVATE VANDREL_TESTS_DIR="${CMAKE_SOURCE_DIR}/tests")

# The window shells on a private Xvfb: rendered pixels, border, flash and the line trigger.
add_executable(text_gui_tests ${CMAKE_CURRENT_LIST_DIR}/text_view_gui_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/wx_test_main.cpp)
target_link_libraries(text_gui_tests PRIVATE vandrel_gui GTest::gtest)
target_include_directories(text_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
vandrel_script_test(text_gui_tests sh ${CMAKE_CURRENT_LIST_DIR}/with_temp_home.sh
  ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh $<TARGET_FILE:text_gui_tests>)
# GTK keeps process-lifetime allocations that LeakSanitizer would report.
set_tests_properties(text_gui_tests PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
vandrel_gui_binary(text_gui_tests)

# The real client against the test game server: colours, the prompt, drag selection into the
# PRIMARY selection, and the message of a connection closed by the server.
vandrel_script_test(text_view_e2e ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh python3
  ${CMAKE_CURRENT_LIST_DIR}/text_view_e2e_test.py)
# The border flash on the real screen: the text stays shown.
vandrel_script_test(border_flash_e2e ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh python3
  ${CMAKE_CURRENT_LIST_DIR}/border_flash_e2e_test.py)

# Text in six scripts drawn by the real client and by the toolkit itself (the reference
# program), compared glyph by glyph; a selection read back through xclip; the HTML log read back.
add_executable(toolkit_text_reference ${CMAKE_CURRENT_LIST_DIR}/toolkit_text_reference.cpp)
target_link_libraries(toolkit_text_reference PRIVATE vandrel_gui)
vandrel_script_test(utf8_text_e2e ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh python3
  ${CMAKE_CURRENT_LIST_DIR}/utf8_text_e2e_test.py $<TARGET_FILE:toolkit_text_reference>)
