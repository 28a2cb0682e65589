# The audio test helpers as libraries, for the tests and for the benchmarks (which are
# also built when the tests are not): generated SoundFont banks, and private PulseAudio
# servers with a monitor recorder, started with pulse-server.sh.
include_guard(GLOBAL)

pkg_check_modules(PULSE_SIMPLE REQUIRED IMPORTED_TARGET GLOBAL libpulse-simple)

add_library(kal_audio_test_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/SoundFontWriter.h ${CMAKE_CURRENT_LIST_DIR}/SoundFontWriter.cpp)
target_link_libraries(kal_audio_test_support PUBLIC Qt6::Core)
target_include_directories(kal_audio_test_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})

add_library(kal_pulse_support STATIC
    ${CMAKE_CURRENT_LIST_DIR}/PulseHelpers.h ${CMAKE_CURRENT_LIST_DIR}/PulseHelpers.cpp)
target_link_libraries(kal_pulse_support PUBLIC Qt6::Core PkgConfig::PULSE_SIMPLE)
target_include_directories(kal_pulse_support PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_compile_definitions(kal_pulse_support PRIVATE
    KAL_PULSE_SCRIPT_DEFAULT="${CMAKE_CURRENT_LIST_DIR}/pulse-server.sh")
