package com.tandrel.storage.hdfs;

import java.io.File;
import java.io.IOException;
import java.io.RandomAccessFile;
import java.nio.file.Path;
import java.util.Arrays;

/**
 * Serves HDFS paths from the folder that the system property vexor.hdfs.root names, such as the mount point of
 * a cluster. java_provider.hpp describes the three operations.
 */
public final class HDFSProvider {
  private static final long NOTHING = -1;
  private static final long FOLDER = -2;

  private final Path root;

  public HDFSProvider() throws IOException {
    String folder = System.getProperty("vexor.hdfs.root");
    if (folder == null) throw new IOException("The property vexor.hdfs.root is not set.");
    root = Path.of(folder).toRealPath();
  }

  public long stat(String path) throws IOException {
    File place = resolve(path);
    return place.isFile() ? place.length() : place.isDirectory() ? FOLDER : NOTHING;
  }

  public String[] list(String path) throws IOException {
    File[] entries = resolve(path).listFiles(entry -> entry.isFile() || entry.isDirectory());
    if (entries == null) throw new IOException("Cannot list " + path);
    return Arrays.stream(entries).map(e -> e.getName() + (e.isDirectory() ? "/" : "")).toArray(String[]::new);
  }

  public byte[] read(String path, long offset, int count) throws IOException {
    try (RandomAccessFile file = new RandomAccessFile(resolve(path), "r")) {
      byte[] bytes = new byte[count];
      file.seek(offset);
      return Arrays.copyOf(bytes, Math.max(file.read(bytes), 0));
    }
  }

  private File resolve(String path) throws IOException {
    Path place = Path.of(root.toString(), path).normalize();
    if (!place.startsWith(root)) throw new IOException(path + " lies outside the file system.");
    return place.toFile();
  }
}
