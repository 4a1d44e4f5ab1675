# Runs after every link. Writes the page's script with the game files' sizes, which its
# download bar needs when a server sends them compressed (the browser then reports the bytes
# unpacked so far but no total), and the service worker with a build id made of the game
# files' hashes, so that a phone that played an older build fetches the new files once, all
# together.
#   cmake -DSITE=<site folder> -DSOURCE=<web folder> -P StampSite.cmake
file(SIZE ${SITE}/tavimo.wasm TAVIMO_WASM_BYTES)
file(SIZE ${SITE}/tavimo.data TAVIMO_DATA_BYTES)
configure_file(${SOURCE}/page.js ${SITE}/page.js @ONLY)

set(parts "")
foreach(file tavimo.js tavimo.wasm tavimo.data index.html page.js audio-output.js)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND parts ${hash})
endforeach()
string(SHA256 id "${parts}")
string(SUBSTRING ${id} 0 16 TAVIMO_BUILD_ID)
configure_file(${SOURCE}/sw.js ${SITE}/sw.js @ONLY)
