// Read by AddressSanitizer in the builds that have it.
//
// Its guess at the thread-local storage of a library loaded at run time is now and then wrong, and then
// crashes the leak check. And its own exit status, 1, would pass for a run that ended with errors.
extern "C" const char *__asan_default_options() // NOLINT(bugprone-reserved-identifier)
{
    return "intercept_tls_get_addr=0:exitcode=70";
}
