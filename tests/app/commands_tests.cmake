# The command line, its keys and history, the config commands, the vote menu entries, and the
# frame's coordinator and layout (all without a display).
vandrel_unit_test(commands_core_tests LIBS vandrel_core SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/client_coordinator_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_history_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_line_editor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/command_processor_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/config_commands_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_layout_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/leave_dialogs_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/log_file_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_texts_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/menu_marks_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/reply_line_start_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/world_connect_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vote_menu_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/vote_reminder_test.cpp
  ${CMAKE_CURRENT_LIST_DIR}/session_log_test.cpp
)
vandrel_script_test(commands_e2e ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh python3 ${CMAKE_CURRENT_LIST_DIR}/commands_e2e_test.py)
vandrel_script_test(input_window_e2e ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh python3 ${CMAKE_CURRENT_LIST_DIR}/input_window_e2e_test.py)
set_tests_properties(input_window_e2e PROPERTIES COST 60)
# The command line's translation of the toolkit's key codes.
vandrel_unit_test(line_edit_keys_tests LIBS vandrel_gui SOURCES ${CMAKE_CURRENT_LIST_DIR}/line_edit_keys_test.cpp)
# The menu bar on the real toolkit, on a private Xvfb.
add_executable(menu_bar_gui_tests ${CMAKE_CURRENT_LIST_DIR}/menu_bar_gui_test.cpp ${CMAKE_SOURCE_DIR}/tests/support/wx_test_main.cpp)
target_link_libraries(menu_bar_gui_tests PRIVATE vandrel_gui GTest::gtest)
target_include_directories(menu_bar_gui_tests PRIVATE ${CMAKE_SOURCE_DIR}/tests)
target_compile_definitions(menu_bar_gui_tests PRIVATE VANDREL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures")
vandrel_script_test(menu_bar_gui_tests sh ${CMAKE_SOURCE_DIR}/tests/display/with_temp_home.sh
  ${CMAKE_SOURCE_DIR}/tools/xvfb_run.sh $<TARGET_FILE:menu_bar_gui_tests>)
set_tests_properties(menu_bar_gui_tests PROPERTIES ENVIRONMENT_MODIFICATION "ASAN_OPTIONS=set:detect_leaks=0")
vandrel_gui_binary(menu_bar_gui_tests)
