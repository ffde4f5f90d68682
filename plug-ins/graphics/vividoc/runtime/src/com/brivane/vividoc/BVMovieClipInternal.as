package com.brivane.vividoc {
import sparvel.display.DisplayObject;

public interface BVMovieClipInternal {
  function getNamedChild(name:String):DisplayObject;
}
}
