# The replay of the fuzz targets in the test build (included by tests/CMakeLists.txt after the
# test programs): one program, fuzz_replay, holds the entry file of every target of
# targets.list, each compiled with its libFuzzer entry points renamed after the target, and one
# test per target runs it over the target's seeds under the test build's sanitizers. The
# harness sources under tests/ are compiled once, for their test programs (qvx_test puts them in
# an object library <test>_fuzzharness), and linked here from there.
set(qvx_replay_sources ${PROJECT_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
set(qvx_replay_table "")
set(qvx_replay_includes)
foreach(name IN LISTS QVX_FUZZ_TARGETS)
  set(entry ${PROJECT_SOURCE_DIR}/fuzz/${name}.cpp)
  list(APPEND qvx_replay_sources ${entry})
  set_source_files_properties(${entry} PROPERTIES COMPILE_DEFINITIONS
    "LLVMFuzzerTestOneInput=qvxReplay_${name}_TestOneInput;LLVMFuzzerInitialize=qvxReplay_${name}_Initialize;__lsan_default_suppressions=qvxReplay_${name}_LeakSuppressions")
  string(APPEND qvx_replay_table "QVX_REPLAY_TARGET(${name})\n")
  foreach(source IN LISTS QVX_FUZZ_${name}_HARNESS)
    get_filename_component(folder ${source} DIRECTORY)
    list(APPEND qvx_replay_includes ${folder})
  endforeach()
endforeach()
list(REMOVE_DUPLICATES qvx_replay_includes)
qvx_write_if_changed(${CMAKE_CURRENT_BINARY_DIR}/FuzzReplayTargets.inc "${qvx_replay_table}")

add_executable(fuzz_replay ${qvx_replay_sources})
set_target_properties(fuzz_replay PROPERTIES AUTOMOC OFF)
foreach(test IN LISTS QVX_FUZZ_HARNESS_TESTS)
  target_sources(fuzz_replay PRIVATE $<TARGET_OBJECTS:${test}_fuzzharness>)
endforeach()
target_include_directories(fuzz_replay PRIVATE ${CMAKE_CURRENT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/fuzz ${qvx_replay_includes})
target_link_libraries(fuzz_replay PRIVATE testsupport qvx::app)
qvx_target_options(fuzz_replay)
foreach(name IN LISTS QVX_FUZZ_TARGETS)
  add_test(NAME replay_${name} COMMAND fuzz_replay ${name} ${QVX_FUZZ_${name}_SEEDS})
  set_tests_properties(replay_${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;FONTCONFIG_FILE=${CMAKE_CURRENT_BINARY_DIR}/fonts.conf;ASAN_OPTIONS=detect_leaks=1:abort_on_error=1;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
    LABELS fuzz-replay TIMEOUT 900)
endforeach()
