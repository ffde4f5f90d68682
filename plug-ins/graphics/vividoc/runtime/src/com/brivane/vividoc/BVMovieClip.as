package com.brivane.vividoc {
import sparvel.display.BitmapData;

public interface BVMovieClip {
  function goToFirstFrame(animate:Boolean = true):void;
  function getLabelForFrame(frame:int):String;
  function getCurrentFrame():int;
  function goToFrame(frame:int, animate:Boolean = true):void;
  function goToPreviousFrame(animate:Boolean = true):void;
  function goToLastFrame(animate:Boolean = true):void;
  function goToNextFrame(animate:Boolean = true):void;
  function getFrameCount():int;
  function getThumbnailForFrame(frame:int, width:int = 32, height:int = 32):BitmapData;
}
}
