package com.brivane.vividoc {
public interface Action {
  function get target():String;
  function get eventType():String;
  function execute(movie:BVMovieClip):void;
}
}
