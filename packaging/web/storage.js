// Runs in the page before the program starts. The learners' files live in the browser's own
// storage (IndexedDB), mounted as the folder /learners and read into it before main() begins, so
// that the program finds them where it looks as on any PC; every finished write hands them back
// (see the program's system calls). The program is told to keep its files there.
Module['preRun'] = Module['preRun'] || [];
Module['preRun'].push(function () {
    // For the page's own tests: the files as the program sees them.
    Module['kotonohaFS'] = FS;
    // The fonts the page loaded with the program, for the program to add.
    ENV['KOTONOHA_FONTS'] = '/fonts';
    FS.mkdir('/learners');
    FS.mount(IDBFS, {}, '/learners');
    addRunDependency('kotonoha-learners');
    FS.syncfs(true, function (error) {
        if (error)
            console.warn('kotonohamaru: the learners\' files could not be read from the browser', error);
        removeRunDependency('kotonoha-learners');
    });
});
Module['arguments'] = (Module['arguments'] || []).concat(['--data-dir', '/learners']);
