# Writes the service worker with a build id made of the game files' hashes, so that a
# phone that played an older build fetches the new files once, all together.
#   cmake -DSITE=<site folder> -DTEMPLATE=<web/sw.js> -P StampServiceWorker.cmake
set(parts "")
foreach(file tavimo.js tavimo.wasm tavimo.data index.html page.js audio-output.js)
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND parts ${hash})
endforeach()
string(SHA256 id "${parts}")
string(SUBSTRING ${id} 0 16 TAVIMO_BUILD_ID)
configure_file(${TEMPLATE} ${SITE}/sw.js @ONLY)
