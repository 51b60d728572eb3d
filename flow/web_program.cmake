# The program for a web page: zok.html with zok.js, zok.wasm and zok.data (the
# three graphics data files), on the web host, with its icons, manifest and
# service worker, and a .gz and a .br copy of each file that compresses.
# Included by the top level in the Emscripten build.
set(ZOK_WEB_DIR "${CMAKE_SOURCE_DIR}/platform/host/web")
add_executable(zok flow/web_main.cpp)
target_link_libraries(zok PRIVATE zok_flow zok_host_web)
add_dependencies(zok zok_data)
set_target_properties(zok PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}")
set(zok_web_data "")
foreach(name zokdat.dat weitzok.dat plusvier.dat)
  list(APPEND zok_web_data "SHELL:--preload-file ${ZOK_DATA_DIR}/${name}@/zok/data/${name}")
endforeach()
target_link_options(zok PRIVATE
  # Waits and polls give the browser its turn and come back into the game.
  -sASYNCIFY
  -sASYNCIFY_STACK_SIZE=65536
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -lidbfs.js
  ${zok_web_data}
  "SHELL:--pre-js ${ZOK_WEB_DIR}/page.js"
  "SHELL:--shell-file ${ZOK_WEB_DIR}/shell.html"
  # The optimizer's HTML minifier is not part of Debian's package.
  -sMINIFY_HTML=0)
set_property(TARGET zok APPEND PROPERTY LINK_DEPENDS
  "${ZOK_WEB_DIR}/page.js" "${ZOK_WEB_DIR}/shell.html" "${ZOK_DATA_DIR}/zokdat.dat"
  "${ZOK_DATA_DIR}/weitzok.dat" "${ZOK_DATA_DIR}/plusvier.dat" "${ZOK_WEB_DIR}/sw.js"
  "${ZOK_WEB_DIR}/zok.webmanifest" "${ZOK_WEB_DIR}/finish_build.mjs")
add_custom_command(TARGET zok POST_BUILD
  COMMAND zok_art --icon-dir "${CMAKE_BINARY_DIR}"
  COMMAND node "${ZOK_WEB_DIR}/finish_build.mjs" "${ZOK_WEB_DIR}" "${CMAKE_BINARY_DIR}"
  COMMENT "The page's icons, manifest, service worker and compressed copies")
