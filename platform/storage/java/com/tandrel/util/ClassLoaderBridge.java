package com.tandrel.util;

import java.io.File;
import java.net.MalformedURLException;
import java.net.URL;
import java.net.URLClassLoader;

/** Lets native code reach classes that were added after the virtual machine had started. */
public final class ClassLoaderBridge {
  private static ClassLoader loader = ClassLoaderBridge.class.getClassLoader();

  private ClassLoaderBridge() {}

  public static synchronized void addJar(String path) throws MalformedURLException {
    loader = new URLClassLoader(new URL[] {new File(path).toURI().toURL()}, loader);
  }

  /** Takes the name in its dotted form. */
  public static synchronized Class<?> findClass(String name) throws ClassNotFoundException {
    return Class.forName(name, true, loader);
  }
}
