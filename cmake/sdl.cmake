# The window backend: the only code that includes SDL.
file(GLOB_RECURSE CW_SDL_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/platform/sdl/*.cpp)
add_executable(chipwright ${CMAKE_CURRENT_SOURCE_DIR}/app/main.cpp)
if(CW_SDL_SRC)
  find_package(SDL2 CONFIG REQUIRED)
  find_package(SDL2_ttf CONFIG REQUIRED)
  find_package(SDL2_image CONFIG REQUIRED)
  find_package(SDL2_mixer CONFIG REQUIRED)
  add_library(platform-sdl STATIC ${CW_SDL_SRC})
  target_link_libraries(platform-sdl PUBLIC platform SDL2::SDL2 SDL2_ttf::SDL2_ttf SDL2_image::SDL2_image
    SDL2_mixer::SDL2_mixer)
  target_compile_definitions(platform-sdl PUBLIC CW_HAVE_SDL=1)
  target_link_libraries(chipwright PRIVATE platform-sdl)

  # the headless driver draws its screenshots with the same renderer, offscreen
  target_sources(chipwright-headless PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/app/WindowCommands.cpp)
  target_link_libraries(chipwright-headless PRIVATE platform-sdl)

  # tests of the backend itself (renderer pixels, sound, the window's executables); always on the
  # dummy drivers, so they need no display or sound card and stay clean under the sanitizers
  enable_testing()
  find_package(GTest REQUIRED)
  include(GoogleTest)
  file(GLOB CW_SDL_TEST_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/sdl/*.cpp)
  if(CW_SDL_TEST_SRC)
    add_executable(chipwright_sdl_tests ${CW_SDL_TEST_SRC})
    target_include_directories(chipwright_sdl_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
    target_link_libraries(chipwright_sdl_tests PRIVATE platform-sdl game GTest::gtest GTest::gtest_main)
    target_compile_definitions(chipwright_sdl_tests PRIVATE
      CW_HEADLESS_BIN="$<TARGET_FILE:chipwright-headless>" CW_GAME_BIN="$<TARGET_FILE:chipwright>")
    add_dependencies(chipwright_sdl_tests chipwright-headless chipwright)
    gtest_discover_tests(chipwright_sdl_tests TEST_PREFIX "sdl." DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy")
  endif()

  # the UI frame benchmark (the software renderer offscreen) and the window's (a display needed)
  if(CW_BUILD_BENCH AND NOT CW_SANITIZE)
    find_package(benchmark REQUIRED)
    file(GLOB CW_SDL_BENCH_SRC CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/bench/sdl_*.cpp)
    if(CW_SDL_BENCH_SRC)
      add_executable(ui_frame_bench ${CW_SDL_BENCH_SRC})
      target_link_libraries(ui_frame_bench PRIVATE platform-sdl game benchmark::benchmark benchmark::benchmark_main)
      target_compile_definitions(ui_frame_bench PRIVATE CW_GAME_BIN="$<TARGET_FILE:chipwright>")
      # the late-game save is the tests' scripted player's
      target_include_directories(ui_frame_bench PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/tests)
      add_dependencies(ui_frame_bench chipwright)
    endif()
  endif()
endif()
target_link_libraries(chipwright PRIVATE game)
