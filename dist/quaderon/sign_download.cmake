# Signs a copy of the one-file download with a test certificate that the
# build makes once, and verifies the signature.
# Usage: cmake -DIN=QuaderonSetup.exe -DOUT=signed/QuaderonSetup.exe -DCERT_DIR=... -P sign_download.cmake
set(key "${CERT_DIR}/test-key.pem")
set(cert "${CERT_DIR}/test-cert.pem")
if(NOT EXISTS "${cert}")
  file(MAKE_DIRECTORY "${CERT_DIR}")
  execute_process(COMMAND openssl req -x509 -newkey rsa:2048 -nodes -days 3650
                          -subj "/CN=Quaderon Test Code Signing"
                          -addext "extendedKeyUsage=codeSigning"
                          -keyout "${key}" -out "${cert}"
                  RESULT_VARIABLE rc OUTPUT_QUIET ERROR_QUIET)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "openssl could not make the test certificate")
  endif()
endif()
get_filename_component(out_dir "${OUT}" DIRECTORY)
file(MAKE_DIRECTORY "${out_dir}")
file(REMOVE "${OUT}")
execute_process(COMMAND osslsigncode sign -certs "${cert}" -key "${key}" -n "Quaderon Setup"
                        -in "${IN}" -out "${OUT}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "osslsigncode could not sign ${IN}")
endif()
execute_process(COMMAND osslsigncode verify -CAfile "${cert}" -in "${OUT}"
                RESULT_VARIABLE rc OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the signature of ${OUT} does not verify")
endif()
