package com.brivane.vividoc {
import sparvel.utils.ByteArray;

// The exported document's description; the movie binds its bytes to this class.
public class BVSWFEmbeddedData extends ByteArray {
  public function BVSWFEmbeddedData() {
    super();
  }
}
}
