// The settings folder of the browser build, kept in IndexedDB. Before the program starts, the folder's files are
// read back from there; after each committed write of the store (the program calls Module.mallardSave.soon()), the
// whole folder is written in one IndexedDB transaction, which is atomic: a closed tab keeps the last complete copy.
Module.mallardSave = (function () {
  const folder = '/save';
  const dbName = 'mallard';
  const storeName = 'files';
  let database = null;
  let busy = false;
  let again = false;
  let scheduled = false;

  function open(done) {
    let request;
    try {
      request = indexedDB.open(dbName, 1);
    } catch (e) {
      done(null, e);
      return;
    }
    request.onupgradeneeded = () => request.result.createObjectStore(storeName);
    request.onsuccess = () => done(request.result, null);
    request.onerror = () => done(null, request.error);
  }

  function fail(what, error) {
    // The store believes its writes are kept; saying so loudly is all the page can do.
    console.error('Progress cannot be saved in this browser (' + what + '): ' + error);
  }

  function files() {
    const found = {};
    for (const name of FS.readdir(folder)) {
      const path = folder + '/' + name;
      if (FS.isFile(FS.stat(path).mode)) found[name] = FS.readFile(path);
    }
    return found;
  }

  function write() {
    busy = true;
    const transaction = database.transaction(storeName, 'readwrite');
    const store = transaction.objectStore(storeName);
    store.clear();
    const copy = files();
    for (const name in copy) store.put(copy[name], name);
    transaction.oncomplete = finished;
    transaction.onabort = transaction.onerror = () => {
      fail('write', transaction.error);
      finished();
    };
  }

  function finished() {
    busy = false;
    if (again) {
      again = false;
      write();
    }
  }

  // Read back into the folder before main() opens the store.
  Module.preRun = [].concat(Module.preRun || [], function () {
    FS.mkdir(folder);
    ENV.MALLARD_SETTINGS = folder + '/settings.db';
    addRunDependency('mallard-save');
    open(function (db, error) {
      if (!db) {
        fail('open', error);
        removeRunDependency('mallard-save');
        return;
      }
      const transaction = db.transaction(storeName, 'readonly');
      const store = transaction.objectStore(storeName);
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.oncomplete = () => {
        database = db; // only now: a folder that could not be read back is never written over
        keys.result.forEach((name, i) => FS.writeFile(folder + '/' + name, values.result[i]));
        removeRunDependency('mallard-save');
      };
      transaction.onerror = () => {
        fail('read', transaction.error);
        removeRunDependency('mallard-save');
      };
    });
  });

  return {
    // Called as a transaction commits: the copy is made once the program's frame has ended and the commit is done.
    soon() {
      if (!database || scheduled) return;
      scheduled = true;
      setTimeout(() => {
        scheduled = false;
        if (busy) again = true;
        else write();
      }, 0);
    },
    // True while a copy is being written or waits to be (the browser test waits for it before reloading).
    pending() {
      return scheduled || busy || again;
    },
  };
})();
