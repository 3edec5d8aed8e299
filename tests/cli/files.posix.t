How tpjt treats the files it is given (POSIX systems only: pipes, devices, modes and names
that are not UTF-8).

Only regular files are read, and a failure says why. A pipe is refused at once (opening it
would wait for a writer); a file above 64 MiB is refused before it is read.

  $ mkfifo pipe && tpjt show pipe
  001:015:[0-9]+ (re)
  TarvoXmlFile::read(): Failed to open file pipe: Is a pipe or socket, not a file.
  [1]
  $ tpjt show /dev/zero
  001:015:[0-9]+ (re)
  TarvoXmlFile::read(): Failed to open file /dev/zero: Is a device, not a file.
  [1]
  $ mkdir folder && tpjt show folder
  001:015:[0-9]+ (re)
  TarvoXmlFile::read(): Failed to open file folder: Is a folder.
  [1]
  $ tpjt show missing.tpf
  001:015:[0-9]+ (re)
  TarvoXmlFile::read(): Failed to open file missing.tpf: No such file or directory.
  [1]
  $ truncate -s 67108865 large && tpjt show large
  001:015:[0-9]+ (re)
  TarvoXmlFile::read(): Failed to open file large: Is larger than 64 MiB, more than any input file holds.
  [1]
  $ tpjt compress pipe out
  tpjt compress: cannot read 'pipe': Is a pipe or socket, not a file
  [1]
  $ printf 'x' > in && tpjt compress in folder
  tpjt compress: cannot write 'folder': Is a directory
  [1]

Written files are ordinary documents: a new one gets what the umask allows, a replaced one
keeps its mode.

  $ printf 'data' > in && umask 022 && tpjt compress in new.cmp && stat -c %a new.cmp
  644
  $ printf 'data' > in && umask 027 && tpjt compress in new2.cmp && stat -c %a new2.cmp
  640
  $ printf 'data' > in && tpjt compress in kept.cmp && chmod 604 kept.cmp && umask 077 && tpjt compress in kept.cmp && stat -c %a kept.cmp
  604

A name is bytes: one that is not UTF-8 is written as given, and so is the longest name a file
system takes (the temporary file's name is cut to fit). No temporary is left behind.

  $ printf 'data' > in && tpjt compress in "$(printf 'caf\351.cmp')" && ls | grep -a caf | od -An -c | tr -s ' '
   c a f 351 . c m p \n
  $ printf 'data' > in && name=$(printf 'n%.0s' $(seq 255)) && tpjt compress in "$name" && tpjt compress in "$name" && ls | grep -c '^nnn'
  1
  $ printf 'data' > in && tpjt convert "$QM_SOURCE_DIR/examples/jobticket.tpf" --dtd "$QM_SOURCE_DIR/resources" --to stpif -o "$(printf '\377.stpif')" && ls | grep -a stpif | od -An -c | tr -s ' '
   377 . s t p i f \n
  $ ls -A | grep -c 'qm-'
  0
  [1]
