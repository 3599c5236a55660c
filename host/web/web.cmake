# SPDX-License-Identifier: GPL-2.0-or-later
# The web edition: the suite built with emscripten for a browser page (see
# scripts/web.sh, which configures with emcmake and -fexceptions and puts the
# site folder together). Only the library, the programs and the host parts
# that need no window, thread or libpng; the page side is host/web/page.

file(GLOB web_host_srcs CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/host/*.cpp ${CMAKE_SOURCE_DIR}/host/web/*.cpp)
list(FILTER web_host_srcs EXCLUDE REGEX
  ".*/host/(main|window_host|window_keys|png_libpng|gif_giflib|headless_run|headless_session)\\.cpp$")
add_executable(astralux_web ${web_host_srcs})
target_include_directories(astralux_web PRIVATE ${CMAKE_SOURCE_DIR})
target_link_libraries(astralux_web PRIVATE ${ASTRALUX_PROGRAM_LIBS} astralux_lib)
set_target_properties(astralux_web PROPERTIES OUTPUT_NAME astralux SUFFIX ".js")
target_link_options(astralux_web PRIVATE
  -fexceptions
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sALLOW_MEMORY_GROWTH=1 -sTOTAL_STACK=1048576
  -sENVIRONMENT=web
  -sEXIT_RUNTIME=0
  -lidbfs.js
  "-sEXPORTED_FUNCTIONS=[_main,_malloc,_free,_astralux_picture_png,_astralux_screen_text,_astralux_screenshot_rgba,_astralux_record_start,_astralux_record_stop,_astralux_place_record]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,lengthBytesUTF8]"
  # The shipped data, packed beside the program, seeds the suite folder.
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/data@/shipped"
  "SHELL:--exclude-file *.md" "SHELL:--exclude-file *.csv")
# The time-zone tables (Debian's tzdata) for the place of a fresh folder:
# the zones, the zones of every country and the links of the old names.
foreach(zone_table zone1970.tab zone.tab tzdata.zi)
  if(EXISTS /usr/share/zoneinfo/${zone_table})
    target_link_options(astralux_web PRIVATE
      "SHELL:--preload-file /usr/share/zoneinfo/${zone_table}@/usr/share/zoneinfo/${zone_table}")
  endif()
endforeach()
